#pragma once

#include "legacy/wagon_list_pro/anschrift_katalog.h"
#include "legacy/wagon_list_pro/komplett_scan_ablauf.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QBoxLayout;
class QPushButton;
class QVariantAnimation;

namespace veyl::legacy::wagon_list_pro {

// The state of a step in the time line, relative to the current one.
enum class StrahlZustand { erledigt, aktuell, naechster, spaeter };

// The glow of the pulsing scan button and of the current step's marker for
// a pulse value from 0 to 1.
struct PulsGlanz {
    double deckkraft = 0;
    double unschaerfe = 0;
    double ausdehnung = 0;

    static PulsGlanz knopf(double puls);
    static PulsGlanz marker(double puls);
};

// The step dialog of the guided whole-wagon scan: where the current
// inscription is found, what it looks like, the time line of all steps with
// the results so far, and scan, skip or end. Built anew for every step; its
// pulse lives exactly as long as the dialog.
class KomplettScanDialog : public QDialog {
    Q_OBJECT
public:
    KomplettScanDialog(QList<ScanSchritt> schritte, int index, QList<std::optional<QString>> ergebnisse,
                       QWidget* parent = nullptr);
    ~KomplettScanDialog() override;

    // Modal over the context's window; the choice, or none when the dialog
    // was closed another way.
    [[nodiscard]] static QCoro::Task<std::optional<ScanWahl>> zeigen(QPointer<QWidget> context,
                                                                     QList<ScanSchritt> schritte, int index,
                                                                     QList<std::optional<QString>> ergebnisse);

    std::optional<ScanWahl> wahl() const { return m_wahl; }
    // The pulse value and whether its animation runs.
    double puls() const { return m_puls; }
    bool pulsLaeuft() const;
    // Two halves side by side (yes) or one column (no).
    bool breit() const { return m_breit.value_or(false); }
    // How far the header's ring is filled: the steps reached of all steps.
    double ringAnteil() const;

    QPushButton* scannenKnopf() const { return m_scannen; }
    QPushButton* ueberspringenKnopf() const { return m_ueberspringen; }
    QPushButton* beendenKnopf() const { return m_beenden; }

    // The state of the step at `position`; a step has a result when its
    // entry is a text that is not blank.
    StrahlZustand zustand(int position) const;
    bool hatErgebnis(int position) const;

    // The body needs this width for the two halves.
    static constexpr int kBreitAb = 420;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    QWidget* kopfzeile();
    QWidget* beispielKasten();
    QWidget* knopfSpalte();
    QWidget* zeitstrahl();
    QWidget* strahlZeile(int position);
    QWidget* ergebnisChip(const QString& text);
    void baueKoerper(bool breit);
    void schliesse(ScanWahl wahl);
    void setzePuls(double wert);

    QList<ScanSchritt> m_schritte;
    int m_index = 0;
    QList<std::optional<QString>> m_ergebnisse;
    bool m_dunkel = false;
    std::optional<ScanWahl> m_wahl;
    double m_puls = 0;
    QVariantAnimation* m_animation = nullptr;
    QBoxLayout* m_aussen = nullptr;
    QWidget* m_koerper = nullptr;
    std::optional<bool> m_breit;
    QList<QWidget*> m_glaenzend;
    QPushButton* m_scannen = nullptr;
    QPushButton* m_ueberspringen = nullptr;
    QPushButton* m_beenden = nullptr;
};

// Shows what was read from one inscription and asks whether it matches the
// wagon: take it over, scan again or discard it.
class ScanVorschauDialog : public QDialog {
    Q_OBJECT
public:
    ScanVorschauDialog(ScanSchritt schritt, QString text, bool viaAi, QWidget* parent = nullptr);
    ~ScanVorschauDialog() override;

    [[nodiscard]] static QCoro::Task<std::optional<VorschauWahl>> zeigen(QPointer<QWidget> context,
                                                                         ScanSchritt schritt, QString text, bool viaAi);

    std::optional<VorschauWahl> wahl() const { return m_wahl; }
    QPushButton* verwerfenKnopf() const { return m_verwerfen; }
    QPushButton* wiederholenKnopf() const { return m_wiederholen; }
    QPushButton* uebernehmenKnopf() const { return m_uebernehmen; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void schliesse(VorschauWahl wahl);

    bool m_dunkel = false;
    std::optional<VorschauWahl> m_wahl;
    QPushButton* m_verwerfen = nullptr;
    QPushButton* m_wiederholen = nullptr;
    QPushButton* m_uebernehmen = nullptr;
};

// The question after a value the take-over refused: scan the step again
// ("Noch einmal", yes) or leave it for later (no, also when closed).
class WertVerworfenDialog : public QDialog {
    Q_OBJECT
public:
    explicit WertVerworfenDialog(ScanSchritt schritt, QWidget* parent = nullptr);
    ~WertVerworfenDialog() override;

    // No at once when the context is gone.
    [[nodiscard]] static QCoro::Task<bool> zeigen(QPointer<QWidget> context, ScanSchritt schritt);

    static QString text(const ScanSchritt& schritt);

    // Yes after "Noch einmal"; none otherwise.
    std::optional<bool> wahl() const
    {
        return result() == QDialog::Accepted ? std::optional<bool>(true) : std::nullopt;
    }

    QPushButton* spaeterKnopf() const { return m_spaeter; }
    QPushButton* nochmalKnopf() const { return m_nochmal; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_dunkel = false;
    QPushButton* m_spaeter = nullptr;
    QPushButton* m_nochmal = nullptr;
};

// The example drawing of an inscription (the step dialog's "SO SIEHT SIE
// AUS"); text black in the light theme, white in the dark one.
QWidget* anschriftBeispiel(AnschriftBild bild, bool dunkel);

// The brake-block mark as the program draws it: the sign in a circle on a
// white tile, `kante` pixels square.
QPixmap bremssohlenBild(const QString& zeichen, int kante, double pixelVerhaeltnis = 1.0);

} // namespace veyl::legacy::wagon_list_pro
