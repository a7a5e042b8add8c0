#pragma once

#include <QFrame>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {
class DateTime;
class VeylMap;
} // namespace veyl

class QLabel;

namespace veyl::legacy::wagon_list_pro {

// The rule checks of a wagon list: brakes at both ends, the share of braked
// axles, the positions of heavy and long trains, minimum wagon weights,
// revision dates, overload, the loads of line category D4, missing lengths
// and duplicate numbers. Each finding is a German text that begins with a
// symbol and a blank; lines after the first begin after a line break and
// three blanks.
class WagonValidatorService {
public:
    WagonValidatorService() = delete;

    // The findings in a fixed order: per wagon, then for the train.
    // `bremsstellung` is the list's brake position text; `cache` maps the
    // eleven digits to master-data records. Revision dates are compared by
    // calendar day with `heute` (now when absent).
    static QStringList validate(const std::optional<QString>& bremsstellung, const QList<VeylMap>& wagen,
                                const QMap<QString, VeylMap>* cache = nullptr);
    static QStringList validate(const std::optional<QString>& bremsstellung, const QList<VeylMap>& wagen,
                                const QMap<QString, VeylMap>* cache, const DateTime& heute);

    // A finding that stops the train: no brake at an end, multi-valve wagons
    // not in G, a missing change-over weight, too few braked axles.
    static bool istKritisch(const QString& befund);
    // A finding that begins with the information sign.
    static bool istHinweis(const QString& befund);
    // The findings that are not hints, in order.
    static QStringList nurBefunde(const QStringList& befunde);
};

// The display of one finding: a rounded box in the colours of the design
// system's error role (critical, stop sign, cross mark), info role (hints)
// or warning role (everything else).
class PruefBefund : public QFrame {
    Q_OBJECT
public:
    enum class Rolle { fehler, hinweis, warnung };

    explicit PruefBefund(const QString& befund, QWidget* parent = nullptr);

    static Rolle rolleVon(const QString& befund);
    Rolle rolle() const { return m_rolle; }
    QString text() const;

private:
    void faerben();

    Rolle m_rolle;
    QLabel* m_text;
};

} // namespace veyl::legacy::wagon_list_pro
