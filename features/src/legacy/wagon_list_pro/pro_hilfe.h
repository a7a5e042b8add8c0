#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringView>
#include <QWidget>

#include <functional>
#include <span>

class QPushButton;
class QLabel;
class QTimer;

namespace veyl {
class VeylBottomSheet;
}

namespace veyl::legacy::wagon_list_pro {

// The help of one control of the wagon-list editors: its key, its name, a
// one-line short text and a longer explanation. Every entry is one constant;
// two entries are the same entry when they are the same constant.
struct ProHilfeEintrag {
    QStringView schluessel;
    QStringView titel;
    QStringView kurz;
    QStringView lang;
};

// One section of the illustrated manual: the entries it explains, in the
// order of the numbered marks on its picture.
struct ProAnleitungAbschnitt {
    QStringView schluessel;
    QStringView titel;
    std::span<const ProHilfeEintrag* const> eintraege;

    // "pro_" + key + ".webp" in "packages/veyl_features/assets/manual/images/".
    QString bild() const;
    bool enthaelt(const ProHilfeEintrag& eintrag) const;
};

namespace pro_hilfe {
extern const ProHilfeEintrag zugdaten, nummer, technik, sonstiges, bremse, extras, summen, wagen, abschnitt, gefahrgut,
    alle_bremse, kamera, sprache, ziffern, sperre, vorlage, gewichtsscan, hinzufuegen, reset, modus, zusatzPfeil,
    feldKamera, vorwert, lastwechselscan, anleitung, alles_loeschen, ansicht, ladeliste, papierliste, serienscan,
    komplettscan, gespeichert, speichern, erstellen, uic, avv, pruefbericht, meldezettel, sortieren, rueckgaengig,
    umkehren, markieren, reihung;

// Every entry, in the order above.
std::span<const ProHilfeEintrag* const> alle();
// The ten sections in manual order.
std::span<const ProAnleitungAbschnitt> abschnitte();
// The first section, in manual order, that explains the entry; none when
// no section does.
const ProAnleitungAbschnitt* abschnittVon(const ProHilfeEintrag& eintrag);
} // namespace pro_hilfe

// Opens the manual at a section. The manual page sets it once it is there;
// until then the help sheet offers no way into the manual.
using ProAnleitungOeffnen = std::function<void(QWidget* context, const ProAnleitungAbschnitt& abschnitt)>;

// Attaches an entry to a control: screen readers announce its title and
// short text; with langDruecken a long press opens the help sheet and the
// control gets no click from that press, while a short tap still reaches it.
class ProHilfe {
public:
    ProHilfe() = delete;
    static QWidget* anbringen(QWidget* control, const ProHilfeEintrag& eintrag, bool langDruecken = true);
    // The entry attached to the control, none when it has none.
    static const ProHilfeEintrag* eintragVon(const QWidget* control);

    static void setAnleitungOeffnen(ProAnleitungOeffnen oeffnen);
    static const ProAnleitungOeffnen& anleitungOeffnen();
};

// A press held for kDauerMs without moving away reports itself once; the
// release of that press reaches the control outside its area, so it does
// not count as a click.
class LangDruck : public QObject {
    Q_OBJECT
public:
    static constexpr int kDauerMs = 500;
    LangDruck(QWidget* control, std::function<void()> beiLangDruck);
    // A press is being held and may still become a long press.
    bool wartet() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_control;
    std::function<void()> m_beiLangDruck;
    QTimer* m_timer;
    QPoint m_start;
    bool m_ausgeloest = false;
};

// Opens the help sheet of the entry over the context's window; completes
// when the sheet is closed. oeffnen defaults to the manual's opener.
QCoro::Task<void> zeigeProHilfe(QPointer<QWidget> context, const ProHilfeEintrag& eintrag,
                                ProAnleitungOeffnen oeffnen = {});

// The sheet's content: title, short text, the long text after "Mehr
// erfahren", and "Zur Anleitung" when a section holds the entry and the
// manual can be opened.
class ProHilfeBlatt : public QWidget {
    Q_OBJECT
public:
    ProHilfeBlatt(const ProHilfeEintrag& eintrag, bool anleitungDa, QWidget* parent = nullptr);
    const ProHilfeEintrag& eintrag() const { return m_eintrag; }
    const ProAnleitungAbschnitt* abschnitt() const { return m_abschnitt; }
    bool mehr() const { return m_mehr; }
    QLabel* langText() const { return m_lang; }
    // None once the long text shows.
    QPushButton* mehrKnopf() const { return m_mehrKnopf; }
    // None without a section or without the manual.
    QPushButton* anleitungKnopf() const { return m_anleitungKnopf; }

signals:
    void zurAnleitung();

private:
    const ProHilfeEintrag& m_eintrag;
    const ProAnleitungAbschnitt* m_abschnitt;
    bool m_mehr = false;
    QLabel* m_lang;
    QPushButton* m_mehrKnopf = nullptr;
    QPushButton* m_anleitungKnopf = nullptr;
};

} // namespace veyl::legacy::wagon_list_pro
