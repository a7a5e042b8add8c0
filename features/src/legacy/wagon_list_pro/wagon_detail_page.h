#pragma once

#include "legacy/wagon_list_pro/wagon_detail_zustand.h"
#include "legacy/wagon_list_pro/wagon_form.h"

#include <QCoroTask>
#include <QDialog>
#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace veyl::legacy::wagon_list_pro {

// What the editor gives the page.
struct WagonDetailEingaben {
    int firstIndex = 0;
    QList<VeylMap> wagonRecords;
    QList<VeylMap> stationList;
    QList<VeylMap> ridList;
    QList<VeylMap> avvCodeList;
    // The list's brake position ("P" or "G") for the train check.
    QString bremsstellung = QStringLiteral("P");
};

// The outside world of the page; every unset function takes the program's own.
struct WagonDetailUmgebung {
    // Master data of a complete wagon, additional data of an incomplete one.
    std::function<QCoro::Task<bool>(QString nummer, VeylMap felder)> stammdatenSchreiben;
    std::function<QCoro::Task<bool>(QString nummer, VeylMap felder)> zusatzSchreiben;
    // The paste question with the copied record: yes to paste.
    std::function<QCoro::Task<bool>(QPointer<QWidget>, WagonData kopie)> einfuegenFragen;
    std::function<QCoro::Task<void>(QPointer<QWidget>, QString klasse)> klassenWarnung;
    std::function<QCoro::Task<void>(QPointer<QWidget>, QStringList befunde)> pruefbericht;
    // The search histories of the forms' pickers; none: the process-wide one.
    compat::SearchHistoryService* verlauf = nullptr;
    // Handed to every wagon form.
    WagonFormUmgebung form;
};

// The wagons of one list, one wagon form at a time: the bar (copy, paste,
// line category, largest consignment profile, overload, previous and next
// wagon on wide windows, train check, save), the wagon number, the row of
// wagon tiles (hiding itself after 5 s on windows of at most 900 pixels)
// and the form of the wagon shown. Saving writes the master data of the
// changed wagons (and always of the one shown) and closes with every record;
// closing otherwise gives nothing.
class WagonDetailPage : public QDialog {
    Q_OBJECT
public:
    WagonDetailPage(WagonDetailEingaben eingaben, WagonDetailUmgebung umgebung = {}, QWidget* parent = nullptr);
    ~WagonDetailPage() override;

    const WagonDetailZustand& zustand() const { return m_zustand; }
    // The records after saving, none otherwise.
    const std::optional<QList<VeylMap>>& ergebnis() const { return m_ergebnis; }
    bool breit() const;

    WagonForm* form() const;
    QPushButton* knopf(const QString& name) const;
    QLabel* kopf() const { return m_kopf; }
    QLabel* klassenChip() const { return m_klasse; }
    QLabel* profilChip() const { return m_profil; }
    QWidget* ueberladenIcon() const { return m_ueberladen; }
    QWidget* wagenRad() const { return m_rad; }
    QList<QPushButton*> kacheln() const { return m_kacheln; }
    QTimer* ausblendTimer() const { return m_timer; }

    void zeigeWagen(int index);
    void kopieren();
    QCoro::Task<void> einfuegen();
    QCoro::Task<void> pruefen();
    QCoro::Task<void> speichernUndZurueck();
    void ohneSpeichern();
    void autoHideUmschalten();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    WagonForm* formFuer(int index);
    void neueForm(int index);
    void aendern(int index, const WagonData& record);
    void anzeigen();
    void radZeigen();
    void timerStarten();
    QCoro::Task<void> warnen(QString klasse);

    WagonDetailEingaben m_eingaben;
    WagonDetailUmgebung m_umgebung;
    WagonDetailZustand m_zustand;
    std::optional<QList<VeylMap>> m_ergebnis;
    QHash<int, QPointer<WagonForm>> m_forms;
    QStackedWidget* m_seiten = nullptr;
    QStackedWidget* m_koerper = nullptr;
    QLabel* m_kopf = nullptr;
    QLabel* m_klasse = nullptr;
    QLabel* m_profil = nullptr;
    QWidget* m_ueberladen = nullptr;
    QWidget* m_rad = nullptr;
    QHBoxLayout* m_kachelReihe = nullptr;
    QList<QPushButton*> m_kacheln;
    QTimer* m_timer = nullptr;
};

// Opens the page over the window and completes with its result.
QCoro::Task<std::optional<QList<VeylMap>>> oeffneWagonDetailPage(QPointer<QWidget> context, WagonDetailEingaben eingaben,
                                                                 WagonDetailUmgebung umgebung = {});

} // namespace veyl::legacy::wagon_list_pro
