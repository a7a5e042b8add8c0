#pragma once

#include "value/veyl_value.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace veyl::legacy::wagon_list_pro {

// One row of the review: the wagon's digits (at most eleven), its master
// data when the look-up found it, the editable load and the tick box.
struct ReviewWagonItem {
    QString number;
    std::optional<VeylMap> masterData;
    bool isKnown = false;
    QLineEdit* loadController = nullptr;
    QCheckBox* isSelected = nullptr;
    std::optional<QString> hint;
};

// Lets the user check wagon rows read from a document before they become
// wagon records: tick the rows to take over, correct their loads or set one
// load for all ticked rows. Input rows carry "number", "load" (tonnes) and
// "hinweis"; the answer is one record per ticked row: the stored master data
// of a known wagon, or a minimal record of a new one, each with
// "Gewicht Ladung".
class PrintedListReviewDialog : public QDialog {
    Q_OBJECT
public:
    // The master data of a wagon by its digits; none for an unknown one.
    using Nachschlagen = std::function<QCoro::Task<std::optional<VeylMap>>(QString)>;

    // No title: "Wagenliste Review". Without a look-up the process-wide
    // WagonLookupService answers.
    PrintedListReviewDialog(QList<VeylMap> rows, std::optional<QString> title = std::nullopt,
                            Nachschlagen nachschlagen = {}, QWidget* parent = nullptr);
    ~PrintedListReviewDialog() override;

    // Opens the dialog modally over the context's window; the confirmed
    // records, or none when cancelled or dismissed.
    static QCoro::Task<std::optional<QList<VeylMap>>> zeigen(QPointer<QWidget> context, QList<VeylMap> rows,
                                                            std::optional<QString> title = std::nullopt,
                                                            Nachschlagen nachschlagen = {});
    // The review of unsure rows as the load-list import asks for it
    // (LoadListImportService::Seams::pruefen).
    static QCoro::Task<std::optional<QList<VeylMap>>> pruefen(QPointer<QWidget> context, QString title,
                                                             QList<VeylMap> rows);
    // The same with a look-up of its own.
    using Pruefung =
        std::function<QCoro::Task<std::optional<QList<VeylMap>>>(QPointer<QWidget>, QString, QList<VeylMap>)>;
    static Pruefung pruefung(Nachschlagen nachschlagen);

    bool isLoading() const { return m_isLoading; }
    const QList<ReviewWagonItem>& items() const { return m_items; }
    QLineEdit* globalLoadField() const { return m_globalLoad; }
    QPushButton* setzenButton() const { return m_setzen; }
    QPushButton* uebernehmenButton() const { return m_uebernehmen; }
    // Set when the user confirmed.
    const std::optional<QList<VeylMap>>& ergebnis() const { return m_ergebnis; }

    // The load text of a row: "0" for none, else one decimal with a comma.
    static QString ladungText(double tonnen);

    void applyGlobalLoad();
    void confirmSelection();

private:
    QCoro::Task<void> prepareData(QList<VeylMap> rows);
    QWidget* buildWagonRow(ReviewWagonItem& item);
    void editMissingWagon();
    void zeigeBereit();

    Nachschlagen m_nachschlagen;
    bool m_isLoading = true;
    QList<ReviewWagonItem> m_items;
    QVBoxLayout* m_inhalt = nullptr;
    QWidget* m_laden = nullptr;
    QLineEdit* m_globalLoad = nullptr;
    QPushButton* m_setzen = nullptr;
    QPushButton* m_uebernehmen = nullptr;
    std::optional<QList<VeylMap>> m_ergebnis;
};

} // namespace veyl::legacy::wagon_list_pro
