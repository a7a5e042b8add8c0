#pragma once

#include "value/veyl_value.h"

#include <QColor>
#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veyl {
class VeylIconView;
}

namespace veyl::compat {
class SearchHistoryService;
} // namespace veyl::compat

namespace veyl::legacy::wagon_list_pro {

// One entry of the dangerous-goods list (RID) and its one-line text in a
// wagon record.
struct RidData {
    // Four digits with leading zeros when read from the list.
    QString unNummer;
    QString benennung;
    std::optional<QString> gefahrzettel;

    // "UnNummer" as text ("0" when missing) padded to four digits,
    // "Benennung" ("Unbekannt" when missing), "Gefahrzettel" (none when missing).
    static RidData fromMap(const VeylMap& map);
    // "UN " and the number, then ", Gef " and the label when there is one.
    QString verketteteAusgabe() const;

    bool operator==(const RidData&) const = default;
};

// A station that the list of stations does not hold, entered by hand: the
// long name (required) and the DS100 short name (optional, upper case).
class BahnhofVonHandDialog : public QDialog {
    Q_OBJECT
public:
    explicit BahnhofVonHandDialog(QString suchtext, QWidget* parent = nullptr);

    const QString& suchtext() const { return m_suchtext; }
    QLineEdit* lang() const { return m_lang; }
    QLineEdit* kurz() const { return m_kurz; }
    // "Pflichtfeld" under the long name after a refused "Übernehmen".
    QLabel* langFehler() const { return m_langFehler; }
    QPushButton* abbrechen() const { return m_abbrechen; }
    QPushButton* uebernehmen() const { return m_uebernehmen; }
    // {"A": long name, "B": short name} once taken over.
    const std::optional<VeylMap>& ergebnis() const { return m_ergebnis; }

private:
    void uebernehmenGedrueckt();

    QString m_suchtext;
    QLineEdit* m_lang;
    QLineEdit* m_kurz;
    QLabel* m_langFehler;
    QPushButton* m_abbrechen;
    QPushButton* m_uebernehmen;
    std::optional<VeylMap> m_ergebnis;
};

// A dialog's frame: icon and title in a row, the content, the buttons at
// the right. The icon takes the theme's warning colour unless a colour is
// given.
struct DialogGerippe {
    QDialog* dialog;
    QVBoxLayout* inhalt;
    QHBoxLayout* knoepfe;
    VeylIconView* symbol;
};
DialogGerippe dialogGerippe(QPointer<QWidget> context, const QString& objektName, const QString& icon,
                            const QString& titel, std::optional<QColor> farbe = std::nullopt, int inhaltAbstand = 0);

// Opens the dialog window-modal, waits until it is closed and deletes it;
// its result code, or QDialog::Rejected when it went away without closing.
[[nodiscard]] QCoro::Task<int> dialogAntwort(QDialog* dialog);

// The dialogs that the wagon-list editors, the wagon detail page and the
// wagon form share: station and dangerous-goods pickers, the station typed
// by hand, the train check report and the two questions before a list is
// sent or exported. Each opens a modal dialog over the given screen and
// answers when it is closed; nothing is kept between calls. A caller whose
// screen went away meanwhile gets the cautious answer.
class WagenlisteDialoge {
public:
    WagenlisteDialoge() = delete;

    // A station made from the typed text (the operating-point dialog, or
    // the station by hand).
    using EigenerBahnhof = std::function<QCoro::Task<std::optional<VeylMap>>(QString)>;
    // Opens one wagon of the list by its 0-based position.
    using WagenOeffnen = std::function<QCoro::Task<void>(int)>;
    // Runs the train check and returns its texts.
    using Pruefung = std::function<QStringList()>;

    // Picks a station ({"A": long name, "B": short name}) from the list;
    // with eigenerBahnhof a typed text may be entered as a new station
    // instead. None when closed without either.
    [[nodiscard]] static QCoro::Task<std::optional<VeylMap>>
    bahnhof(QPointer<QWidget> context, QList<VeylMap> bahnhoefe, bool bestimmung, QString titel,
            compat::SearchHistoryService* verlauf, EigenerBahnhof eigenerBahnhof = {},
            QString sinnbild = QStringLiteral("train"));
    [[nodiscard]] static QCoro::Task<std::optional<VeylMap>> bahnhofVonHand(QPointer<QWidget> context,
                                                                            QString suchtext);
    // The RID text for all wagons, or none.
    [[nodiscard]] static QCoro::Task<std::optional<QString>>
    rid(QPointer<QWidget> context, QList<VeylMap> eintraege, compat::SearchHistoryService* verlauf);
    [[nodiscard]] static QCoro::Task<void> pruefbericht(QPointer<QWidget> context, QStringList befunde,
                                                        QString titel = QStringLiteral("Prüfbericht"));
    // Yes when sending or exporting may go on: first the wagons without
    // change-over weight, then the other findings of the check.
    [[nodiscard]] static QCoro::Task<bool> vorAusgabe(QPointer<QWidget> context, Pruefung pruefen,
                                                      QList<int> positionen, WagenOeffnen wagenOeffnen,
                                                      QList<VeylMap> wagen, QString verb);
    [[nodiscard]] static QCoro::Task<bool> weiterOhneUmstellgewicht(QPointer<QWidget> context, QList<int> positionen,
                                                                    WagenOeffnen wagenOeffnen, QList<VeylMap> wagen,
                                                                    QString verb);
    [[nodiscard]] static QCoro::Task<bool> trotzBefundenWeiter(QPointer<QWidget> context, QStringList befunde);

    // --- The rules behind the dialogs ----------------------------------------

    // The station matches when the search key of its "A" or "B" contains the
    // search key of the text; an empty key matches nothing.
    static bool bahnhofPasst(const VeylMap& bahnhof, const QString& suche);
    // The search text as the dialog hands it, in lower case, in the number,
    // the designation or the label.
    static bool ridPasst(const RidData& eintrag, const QString& suche);
    // What a typed RID text gives: digits only "UN " and the digits as typed;
    // anything else as typed (trimmed); none when blank.
    static std::optional<QString> ridAusEingabe(const QString& text);
    // The first three wagons' numbers ("Pos. n" without one), "…" beyond.
    static QString umstellgewichtNamen(const QList<int>& positionen, const QList<VeylMap>& wagen);
    static QString umstellgewichtText(const QList<int>& positionen, const QList<VeylMap>& wagen);
    // The findings after the change-over question: without those about a
    // missing change-over weight.
    static QStringList ohneUmstellgewichtBefunde(const QStringList& befunde);
};

} // namespace veyl::legacy::wagon_list_pro
