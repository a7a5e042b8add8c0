#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace veyl::prefs {
class Preferences;
}

namespace veyl::legacy::wagon_list_pro {

struct ProHilfeEintrag;
struct ProAnleitungAbschnitt;

// Where the manual's pictures lie.
inline constexpr char kProAnleitungBilder[] = "packages/veyl_features/assets/manual/images/";
// The picture of the manual by its file name; a null picture when it is missing.
QPixmap proAnleitungBild(const QString& datei);

// One line of a section's legend: the red numbered disc, title and short
// text; "Mehr erfahren" shows the long text in its place.
class ProLegende : public QWidget {
    Q_OBJECT
public:
    ProLegende(int nummer, const ProHilfeEintrag& eintrag, QWidget* parent = nullptr);
    int nummer() const { return m_nummer; }
    const ProHilfeEintrag& eintrag() const { return m_eintrag; }
    bool offen() const { return m_offen; }
    // None once the long text shows.
    QPushButton* mehrKnopf() const { return m_mehr; }
    QLabel* langText() const { return m_lang; }

private:
    int m_nummer;
    const ProHilfeEintrag& m_eintrag;
    bool m_offen = false;
    QPushButton* m_mehr;
    QLabel* m_lang;
};

// The card of one section: heading, picture (a tap shows it full screen)
// and the numbered legend of its entries.
class ProAnleitungKarte : public QWidget {
    Q_OBJECT
public:
    ProAnleitungKarte(const ProAnleitungAbschnitt& abschnitt, QWidget* parent = nullptr);
    const ProAnleitungAbschnitt& abschnitt() const { return m_abschnitt; }
    QList<ProLegende*> legende() const;
    // The picture's label; none when the picture is missing.
    QLabel* bild() const { return m_bild; }
    // The picture full screen, zoomable up to five times.
    void gross();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ProAnleitungAbschnitt& m_abschnitt;
    QPixmap m_pixmap;
    QLabel* m_bild = nullptr;
};

// The illustrated manual of the full editor: one card per section, in
// manual order. Opened at a section, it scrolls that card into view after
// the first frame; an unknown key leaves it at the top.
class ProAnleitungPage : public QWidget {
    Q_OBJECT
public:
    static QString titel();
    explicit ProAnleitungPage(std::optional<QString> abschnitt = std::nullopt, QWidget* parent = nullptr);
    ProAnleitungKarte* karte(const QString& schluessel) const;
    QScrollArea* rolle() const { return m_rolle; }

signals:
    // The scroll to the requested section has ended.
    void angekommen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void zumAbschnitt();
    std::optional<QString> m_abschnitt;
    QScrollArea* m_rolle;
    QHash<QString, ProAnleitungKarte*> m_karten;
    bool m_gezeigt = false;
};

// Pushes the page over the context: onto its navigator, or over the window
// as a page with a back arrow. Gives the page.
QWidget* proSeiteZeigen(QWidget* context, QWidget* seite, const QString& titel);
// Opens the manual, at the section when given; gives the page.
ProAnleitungPage* oeffneProAnleitung(QWidget* context, std::optional<QString> abschnitt = std::nullopt);

// The hint the full editor shows on opening until the user ticks
// "Nicht mehr anzeigen".
class ProHilfeHinweisDialog : public QDialog {
    Q_OBJECT
public:
    ProHilfeHinweisDialog(bool untereLeiste, QWidget* parent = nullptr);
    QCheckBox* nichtMehr() const { return m_nichtMehr; }
    QPushButton* zurAnleitung() const { return m_zurAnleitung; }
    QPushButton* verstanden() const { return m_verstanden; }
    bool hatUntereLeisteText() const { return m_untereLeiste; }

private:
    bool m_untereLeiste;
    QCheckBox* m_nichtMehr;
    QPushButton* m_zurAnleitung;
    QPushButton* m_verstanden;
};

struct ProHilfeHinweisUmgebung {
    // None: the device's preferences.
    prefs::Preferences* preferences = nullptr;
    // Runs the dialog until it is closed and gives its result (Accepted for
    // "Zur Anleitung"); none: the dialog is opened over the page.
    std::function<QCoro::Task<int>(ProHilfeHinweisDialog*)> zeigen;
    // Opens the manual at its top and completes when it is closed; none:
    // the manual page over the context.
    std::function<QCoro::Task<void>(QPointer<QWidget>)> anleitung;
};

inline constexpr char kProHilfeHinweisAus[] = "pro_hilfe_hinweis_aus";

// Shows the first-time hint when it is due; completes once the hint and the
// manual chosen from it are closed. A ticked box is stored however the
// dialog closed.
QCoro::Task<void> proHilfeHinweisZeigen(QPointer<QWidget> seite, ProHilfeHinweisUmgebung umgebung = {});
// Whether the home shell shows a bottom navigation bar over the widget.
bool proUntereLeisteGezeigt(const QWidget* widget);

} // namespace veyl::legacy::wagon_list_pro
