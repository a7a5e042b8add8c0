#pragma once

#include "legacy/wagon_list_pro/living_painter.h"
#include "legacy/wagon_list_pro/pro_eingabe.h"

#include <QDate>
#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QVariantAnimation;
class QVBoxLayout;

namespace veyl {
struct VeylTextEditValue;
class VeylWagonNumberField;
struct VeylSnackBarMessage;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

struct ProHilfeEintrag;

// What the entry cockpit needs of the full editor's page: the entry it
// shows, the list beside it, and the page's actions. Actions left empty do
// nothing (their buttons still show).
struct ProCockpitUmgebung {
    std::function<ProEingabe&()> eingabe;
    std::function<QList<VeylMap>()> wagen;
    std::function<std::optional<int>()> editingIndex;
    std::function<int()> kopierOffset;
    std::function<bool()> gesperrt;
    std::function<void(bool)> setGesperrt;
    std::function<bool()> hoertZu;
    std::function<bool()> bauartVorlageVorhanden;
    std::function<bool()> autoVorschau;
    std::function<void(bool)> setAutoVorschau;
    std::function<bool()> effekteAn;
    // The suggestion for a wagon key ("" when there is none).
    std::function<QString(const QString&)> vorschlag;

    // A value of the entry changed: the page follows (totals, colours).
    std::function<void()> geaendert;
    std::function<void()> entwurfSpeichern;
    std::function<void(const VeylSnackBarMessage&)> meldung;
    // Number box.
    std::function<void(QString)> nummerAbschicken;
    std::function<void()> wagenSuchen;
    std::function<void(int)> ziffernKopieren;
    std::function<void()> kopierQuelleWechseln;
    std::function<void(QLineEdit*)> spracheUmschalten;
    // The field speech input writes into (the field tapped last).
    std::function<void(QLineEdit*)> sprachZiel;
    std::function<void()> nummerScannen;
    std::function<void()> vorlageKopieren;
    std::function<void()> gewichtScannen;
    // Sections.
    std::function<void(QString)> wertKopieren;
    std::function<void()> laengeScannen;
    std::function<void()> halterSuchen;
    std::function<void()> halterScannen;
    std::function<void()> maxLadungScannen;
    std::function<void()> revisionScannen;
    std::function<void()> extrasKopieren;
    std::function<void()> speichern;
    std::function<void()> zuruecksetzen;
    std::function<void()> bremsScan;
    std::function<void()> listePruefen;
    // The revision date picker; none when dismissed.
    std::function<std::optional<QDate>(QDate start)> datumWaehlen;
};

// --- Building blocks ------------------------------------------------------------------

// A one-line entry field of the cockpit; a number field takes digits with
// one decimal (the point shown as a comma). Tapping it makes it the target
// of speech input.
struct ProFeldOptionen {
    bool istZahl = true;
    bool nurLesen = false;
    QString icon;
    std::function<void()> iconTippen;
    std::function<void()> tippen;
    // An input rule of its own; a number field without one takes one decimal.
    std::function<VeylTextEditValue(const VeylTextEditValue&, const VeylTextEditValue&)> formatter;
    int radius = 4;
    // Pixel size of the text.
    int schrift = 13;
    bool fuelltBreite = false;
    bool fuelltHoehe = false;
};

class ProEingabeFeld : public QWidget {
    Q_OBJECT
public:
    ProEingabeFeld(int breite, ProFeldOptionen optionen, QWidget* parent = nullptr);
    QLineEdit* edit() const { return m_edit; }
    // Shows the text unless the field already holds it.
    void zeigen(const QString& text);
    void setRahmenfarbe(std::optional<QColor> farbe);
    void setTextfarbe(std::optional<QColor> farbe);
    LivingMode modus() const;

signals:
    void bearbeitet(const QString& text);
    void angetippt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void stil();

    QLineEdit* m_edit;
    QWidget* m_rahmen;
    ProFeldOptionen m_optionen;
    std::optional<QColor> m_rahmenfarbe;
    std::optional<QColor> m_textfarbe;
    QPointer<QWidget> m_border;
};

// A glowing icon tile of the number box; disabled without an action.
class ProNeonKnopf : public QToolButton {
    Q_OBJECT
public:
    ProNeonKnopf(QColor farbe, const ProHilfeEintrag& hilfe, QString icon, QString tooltip, QWidget* parent = nullptr);
    void setFarbe(QColor farbe, QString icon);
    void setPulsiert(bool pulsiert);
    bool pulsiert() const { return m_pulsiert; }
    void setBadge(QString icon) { m_badge = std::move(icon); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_farbe;
    QString m_icon;
    QString m_badge;
    bool m_pulsiert = false;
    double m_puls = 0;
    QVariantAnimation* m_animation = nullptr;
};

// A small framed label toggle of the brake section ("Auto", "Man.", "2-St", "3-St").
class ProKleinerSchalter : public QPushButton {
    Q_OBJECT
public:
    ProKleinerSchalter(QString text, QWidget* parent = nullptr);
    void setGewaehlt(bool gewaehlt);
    bool gewaehlt() const { return m_gewaehlt; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_gewaehlt = false;
};

// A choice among fixed values; a current value outside them selects nothing.
QComboBox* proAuswahlFeld(const QStringList& werte, int breite, QWidget* parent);
void proAuswahlZeigen(QComboBox* auswahl, const QString& wert);

// --- The wagon number field -----------------------------------------------------------

// The number input of the number box: grouped while typed, the check digit in
// an amber badge, the number handed to `abschicken` the moment it is complete.
class ProWagonNumberField : public QWidget {
    Q_OBJECT
public:
    ProWagonNumberField(std::function<void(QString)> abschicken, std::function<void()> suchen,
                        QWidget* parent = nullptr);
    VeylWagonNumberField* feld() const { return m_feld; }
    QToolButton* suchKnopf() const { return m_suchen; }

private:
    VeylWagonNumberField* m_feld;
    QToolButton* m_suchen;
};

// --- Sections ---------------------------------------------------------------------------

class ProCockpitAbschnitt : public QFrame {
    Q_OBJECT
public:
    explicit ProCockpitAbschnitt(ProCockpitUmgebung& umgebung, QWidget* parent = nullptr);
    // Shows the entry as it is now.
    virtual void aktualisieren() = 0;

protected:
    ProEingabe& e() { return m_umgebung.eingabe(); }
    void geaendert();
    double faktor() const { return m_faktor; }
    int feldHoehe() const;
    // A field bound to a text of the entry.
    ProEingabeFeld* feld(QString ProEingabe::*wert, int breite, ProFeldOptionen optionen = {});
    // Label above, the field, the suggestion chip under it.
    QWidget* gruppe(const QString& label, QWidget* feld, const QString& hilfe, const QString& vorschlagsKey,
                    std::function<void()> kopieren, std::function<void()> kamera = {},
                    const ProHilfeEintrag* proHilfe = nullptr, std::function<QString()> vorschlagText = {});
    void felderZeigen();

    ProCockpitUmgebung& m_umgebung;
    QList<std::pair<ProEingabeFeld*, QString ProEingabe::*>> m_felder;
    QList<std::function<void()>> m_aktualisierer;

private:
    double m_faktor = 1.0;
};

// The wagon number box: position, number field, duplicate warning, digit
// copies, lock and the scan and speech buttons.
class ProNummernBox : public ProCockpitAbschnitt {
    Q_OBJECT
public:
    explicit ProNummernBox(ProCockpitUmgebung& umgebung, QWidget* parent = nullptr);
    void aktualisieren() override;
    ProWagonNumberField* nummernFeld() const { return m_nummer; }
    QLabel* titel() const { return m_titel; }
    QLabel* quelle() const { return m_quelle; }
    QLabel* doppelt() const { return m_doppelt; }
    QPushButton* ziffern(int anzahl) const;
    QToolButton* quellPfeil() const { return m_pfeil; }
    QToolButton* sperre() const { return m_sperre; }
    ProNeonKnopf* vorlage() const { return m_vorlage; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProWagonNumberField* m_nummer;
    QLabel* m_titel;
    QLabel* m_quelle;
    QWidget* m_doppeltZeile;
    QLabel* m_doppelt;
    QPushButton* m_ziffern2;
    QPushButton* m_ziffern4;
    QPushButton* m_ziffern8;
    QToolButton* m_pfeil;
    QToolButton* m_sperre;
    ProNeonKnopf* m_sprache;
    ProNeonKnopf* m_kamera;
    ProNeonKnopf* m_vorlage;
    ProNeonKnopf* m_gewicht;
    QFrame* m_rahmen;
};

// Type, axles, length, tare, load and their total.
class ProTechnikAbschnitt : public ProCockpitAbschnitt {
    Q_OBJECT
public:
    explicit ProTechnikAbschnitt(ProCockpitUmgebung& umgebung, QWidget* parent = nullptr);
    void aktualisieren() override;
    QLabel* gesamt() const { return m_gesamt; }
    ProEingabeFeld* ladung() const { return m_ladung; }

private:
    QComboBox* m_achsen;
    ProEingabeFeld* m_ladung;
    QLabel* m_gesamt;
};

// Brake block, handbrake type and force, remark.
class ProSonstigesAbschnitt : public ProCockpitAbschnitt {
    Q_OBJECT
public:
    explicit ProSonstigesAbschnitt(ProCockpitUmgebung& umgebung, QWidget* parent = nullptr);
    void aktualisieren() override;

private:
    QComboBox* m_sohle;
    QComboBox* m_fstb;
    QToolButton* m_mikro;
};

// The brake section: mode, valves, scan, cut-off and the inputs of the mode.
class ProBremsAbschnitt : public ProCockpitAbschnitt {
    Q_OBJECT
public:
    explicit ProBremsAbschnitt(ProCockpitUmgebung& umgebung, QWidget* parent = nullptr);
    void aktualisieren() override;

    QToolButton* kopieren() const { return m_kopieren; }
    QToolButton* leeren() const { return m_leeren; }
    QToolButton* bremseAus() const { return m_bremseAus; }
    QComboBox* ventile() const { return m_ventile; }
    ProKleinerSchalter* schalter(const QString& text) const;
    // The labels of the inputs shown, in order.
    QStringList sichtbareFelder() const;

    void bremsdatenKopieren();

private:
    QWidget* kopf();
    QWidget* eingaben(BremsModus modus);

    QWidget* m_kopf;
    QLabel* m_titel;
    QToolButton* m_kopieren;
    QToolButton* m_leeren;
    QToolButton* m_scan;
    QToolButton* m_bremseAus;
    QComboBox* m_ventile;
    QList<ProKleinerSchalter*> m_schalter;
    QWidget* m_zweiteReihe;
    QWidget* m_auto;
    QWidget* m_drei;
    QWidget* m_zwei;
};

// The extras panel (keeper, max load, next revision) and the action column.
class ProExtrasAbschnitt : public ProCockpitAbschnitt {
    Q_OBJECT
public:
    explicit ProExtrasAbschnitt(ProCockpitUmgebung& umgebung, QWidget* parent = nullptr);
    void aktualisieren() override;
    QPushButton* speichernKnopf() const { return m_speichern; }
    QPushButton* modusKachel() const { return m_modus; }
    QToolButton* pfeil() const { return m_pfeil; }
    QWidget* panel() const { return m_panel; }
    ProEingabeFeld* revision() const { return m_revision; }

private:
    void revisionWaehlen();

    QWidget* m_panel;
    QPushButton* m_alleKopieren;
    ProEingabeFeld* m_halter;
    ProEingabeFeld* m_revision;
    QPushButton* m_speichern;
    QPushButton* m_modus;
    QToolButton* m_pfeil;
};

// The five sections in one horizontally scrolling row.
class ProCockpit : public QWidget {
    Q_OBJECT
public:
    explicit ProCockpit(ProCockpitUmgebung umgebung, QWidget* parent = nullptr);
    void aktualisieren();
    ProCockpitUmgebung& umgebung() { return m_umgebung; }
    ProNummernBox* nummer() const { return m_nummer; }
    ProTechnikAbschnitt* technik() const { return m_technik; }
    ProSonstigesAbschnitt* sonstiges() const { return m_sonstiges; }
    ProBremsAbschnitt* bremse() const { return m_bremse; }
    ProExtrasAbschnitt* extras() const { return m_extras; }
    // The input to send the inspector to.
    QWidget* feldFuer(EingabeFeld feld) const;

private:
    ProCockpitUmgebung m_umgebung;
    ProNummernBox* m_nummer;
    ProTechnikAbschnitt* m_technik;
    ProSonstigesAbschnitt* m_sonstiges;
    ProBremsAbschnitt* m_bremse;
    ProExtrasAbschnitt* m_extras;
};

} // namespace veyl::legacy::wagon_list_pro
