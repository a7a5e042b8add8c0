#pragma once

#include "legacy/wagon_list_pro/text_laeufe.h"
#include "legacy/wagon_list_pro/brw_verlauf.h"

#include "components/veyl_widgets.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace veyl::legacy::wagon_list_pro {

// The brake rulebook help: short summaries of the operating rulebook shown
// beside the fields of the train-preparation papers (wagon list, brake
// sheets, train-preparation report) and of the damage protocol. All content
// is constant data built into the program; only the places a user opened
// are kept on the device (BrwVerlauf).

// One paragraph of a rulebook section. nummer as printed ("(1)", "21–29",
// "4a.") or empty; text may hold line breaks (a blank line between
// sub-paragraphs); punkte are shown below the text.
struct BrwAbsatz {
    QString nummer;
    QString text;
    std::optional<QString> randtitel;
    QStringList punkte;
};

// One section; nummer "1" to "11" or empty where a document's sections are
// unnumbered; an empty titel shows no heading line.
struct BrwAbschnitt {
    QString nummer;
    QString titel;
    QList<BrwAbsatz> absaetze;
};

// One rulebook document. Two documents of one set may share a kennung.
struct BrwDokument {
    QString kennung;
    QString titel;
    QString stand;
    QList<BrwAbschnitt> abschnitte;
};

// A place to jump to: a document and, optionally, one of its sections.
struct BrwZiel {
    QString kennung;
    std::optional<QString> abschnitt;

    // kennung + "|" + section (empty when none).
    QString id() const;
    bool operator==(const BrwZiel&) const = default;
};

// The help of one form field.
struct BrwFeldHilfe {
    QString titel;
    QStringList regeln;
    // The source line; it decides which rulebook and which place belong to the help.
    QString fundstelle;
    std::optional<QString> inDieserApp;
    QStringList hervorheben;
};

struct BrwFeldHilfeEintrag {
    QString schluessel;
    BrwFeldHilfe hilfe;
};

// The field helps of all groups under their keys, in the order they were added.
class BrwFeldHilfen {
public:
    explicit BrwFeldHilfen(QList<BrwFeldHilfeEintrag> eintraege);
    const QList<BrwFeldHilfeEintrag>& eintraege() const { return m_eintraege; }
    // Null for a key that is not in the catalogue.
    const BrwFeldHilfe* find(const QString& schluessel) const;
    qsizetype size() const { return m_eintraege.size(); }

private:
    QList<BrwFeldHilfeEintrag> m_eintraege;
    QHash<QString, qsizetype> m_index;
};

// ---- content ----------------------------------------------------------------

// The wagon-list set (2 documents) and the brake-sheet set (5 documents);
// the train-preparation set is brwDokumenteMeldezettel (brw_meldezettel_regelwerk.h).
const QList<BrwDokument>& brwDokumenteWagenliste();
const QList<BrwDokument>& brwDokumenteBremszettel();

// The field-help groups, each in its order.
const QList<BrwFeldHilfeEintrag>& brwFeldHilfenMeldezettel();
const QList<BrwFeldHilfeEintrag>& brwFeldHilfenBremszettel();
const QList<BrwFeldHilfeEintrag>& brwFeldHilfenWagenliste();
const QList<BrwFeldHilfeEintrag>& brwFeldHilfenAvv();
// Shown for every key that is not in the catalogue.
const BrwFeldHilfe& brwFeldHilfeStandard();
// The four groups joined, made on first use: train preparation, brake
// sheets, wagon list, damage protocol.
const BrwFeldHilfen& brwAlleFeldHilfen();
// The help of a key, or the default help.
const BrwFeldHilfe& brwFeldHilfeZu(const QString& schluessel);

// ---- rules ------------------------------------------------------------------

// The documents that still hold the search text (trimmed, any letter case):
// a hit on a document's identifier or title, or on a section's title or
// number, keeps the section's paragraphs whole; otherwise only paragraphs
// whose number, text, margin title or a bullet point hold it stay. Empty
// sections and documents are dropped; the version is not searched. An empty
// search returns the documents unchanged.
QList<BrwDokument> brwGefiltert(const QList<BrwDokument>& dokumente, const QString& suche);
// Paragraphs over all sections of all documents.
int brwAbsatzZahl(const QList<BrwDokument>& dokumente);

// A stretch of a text, highlighted or not.
using BrwTextLauf = TextLauf;
// The text cut into runs that together spell it; every occurrence of a term
// (trimmed, any letter case, non-overlapping per term) is highlighted, and
// occurrences that overlap or touch form one run. The occurrences are found
// in the text itself, so the runs keep its letters even where lower-casing
// would change a text's length.
QList<BrwTextLauf> hervorgehobeneAbschnitte(const QString& text, const QStringList& begriffe);

// Which rulebook a field help belongs to (its source line names a document of the set).
bool brwGehoertZurWagenliste(const BrwFeldHilfe& hilfe);
bool brwGehoertZumBremszettel(const BrwFeldHilfe& hilfe);
// Damage-protocol helps: no rulebook of their own.
bool brwGehoertZumAvv(const BrwFeldHilfe& hilfe);
// "Wagenlisten-Regelwerk", "Bremszettel-Regelwerk" or "Meldezettel-Regelwerk".
QString brwRegelwerkName(const BrwFeldHilfe& hilfe);
// The document set of the help (wagon list, else brake sheets, else train preparation).
const QList<BrwDokument>& brwDokumenteZu(const BrwFeldHilfe& hilfe);

// The jump target a source line names: the document whose identifier occurs
// first (the longer identifier at the same place), and the section number
// after "Abschnitt"/"Abschnitte" from there on. None when no identifier occurs.
std::optional<BrwZiel> brwZielAus(const QString& fundstelle, const QList<BrwDokument>& dokumente);

// ---- dialogs ----------------------------------------------------------------

// Each opens its rulebook over the context's window and completes when it closes.
QCoro::Task<void> showBrwWagenlisteRegelwerk(QPointer<QWidget> context, std::optional<BrwZiel> ziel = std::nullopt);
QCoro::Task<void> showBrwBremszettelRegelwerk(QPointer<QWidget> context, std::optional<BrwZiel> ziel = std::nullopt);
QCoro::Task<void> showBrwRegelwerk(QPointer<QWidget> context, std::optional<BrwZiel> ziel = std::nullopt);
// The field help of the key (the default help for an unknown key); when the
// user asks for the rulebook, it opens after the help has closed and the
// task completes when that closes too.
QCoro::Task<void> showBrwFeldHilfe(QPointer<QWidget> context, QString schluessel);
// Opens the rulebook of the help at its cited place and remembers the place.
QCoro::Task<void> showBrwRegelwerkZu(QPointer<QWidget> context, BrwFeldHilfe hilfe);

// The rulebook dialog: the documents of one set with a search that filters
// and highlights, the row of recently opened places of this set and an
// optional jump target that scrolls to and marks one numbered section.
class BrwRegelwerkDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxBreite = 720;
    static constexpr int kMaxHoehe = 780;

    BrwRegelwerkDialog(QList<BrwDokument> dokumente, QString titel, QString untertitel,
                       std::optional<BrwZiel> ziel = std::nullopt, QWidget* parent = nullptr);
    ~BrwRegelwerkDialog() override;

    QLineEdit* suchfeld() const { return m_suche; }
    // The clear button inside the search field, shown while there is a search.
    VeylIconButton* sucheLoeschen() const { return m_sucheLoeschen; }
    QLabel* statuszeile() const { return m_status; }
    QScrollArea* liste() const { return m_liste; }
    // The chips of the recent places, in history order.
    QList<QAbstractButton*> verlaufChips() const;
    const std::optional<BrwZiel>& ziel() const { return m_ziel; }
    // The widget of the numbered section under a mark id (kennung|nummer), or null.
    QWidget* marke(const QString& markeId) const;
    // The documents on screen after the current search.
    const QList<BrwDokument>& gezeigt() const { return m_gezeigt; }

    // Sets the target, empties the search and scrolls to the target's
    // section once the dialog is laid out.
    void zielSetzen(const BrwZiel& ziel);
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sucheGeaendert();
    void verlaufLaden();
    void verlaufZeigen();
    void koerperBauen();
    void springeZumZiel();
    void farbenSetzen();
    QWidget* dokumentKarte(const BrwDokument& dokument, const QString& suche);
    QWidget* abschnittWidget(const BrwDokument& dokument, const BrwAbschnitt& abschnitt, const QString& suche);
    QWidget* absatzWidget(const BrwAbsatz& absatz, const QString& suche);
    QString html(const QString& text, const QString& suche) const;

    QList<BrwDokument> m_dokumente;
    QList<BrwDokument> m_gezeigt;
    std::optional<BrwZiel> m_ziel;
    QList<BrwVerlaufEintrag> m_verlauf;
    QHash<QString, QPointer<QWidget>> m_marken;
    bool m_springenBeimZeigen = false;

    QLabel* m_titel = nullptr;
    QLabel* m_untertitel = nullptr;
    QLabel* m_hinweis = nullptr;
    QLineEdit* m_suche = nullptr;
    VeylIconButton* m_sucheLoeschen = nullptr;
    QWidget* m_verlaufZeile = nullptr;
    QWidget* m_chips = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_keineTreffer = nullptr;
    QLabel* m_keineTrefferText = nullptr;
    QScrollArea* m_liste = nullptr;
    QWidget* m_inhalt = nullptr;
};

// The help of one form field: what applies, what the app does with it and
// the source, with a button to the matching rulebook (none for the damage
// protocol) and "Verstanden".
class BrwFeldHilfeDialog : public QDialog {
    Q_OBJECT
public:
    // The result when the dialog was closed through the rulebook button.
    static constexpr int kZumRegelwerk = 2;

    explicit BrwFeldHilfeDialog(BrwFeldHilfe hilfe, QWidget* parent = nullptr);
    const BrwFeldHilfe& hilfe() const { return m_hilfe; }
    // Null for damage-protocol helps.
    QAbstractButton* regelwerkKnopf() const { return m_regelwerk; }
    QAbstractButton* verstandenKnopf() const { return m_verstanden; }

private:
    BrwFeldHilfe m_hilfe;
    QAbstractButton* m_regelwerk = nullptr;
    QAbstractButton* m_verstanden = nullptr;
};

// The small help button beside a form field; a tap shows the field help of
// its key (the default help for a key outside the catalogue).
class BrwHilfeButton : public VeylIconButton {
    Q_OBJECT
public:
    // tooltip none: "Erklärung zur Regel"; kante none: groesse + 12.
    explicit BrwHilfeButton(QString schluessel, std::optional<QString> tooltip = std::nullopt, int groesse = 14,
                            std::optional<int> kante = std::nullopt, QWidget* parent = nullptr);
    const QString& schluessel() const { return m_schluessel; }
    int groesse() const { return m_groesse; }
    int kante() const { return m_kante; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QString m_schluessel;
    int m_groesse;
    int m_kante;
};

} // namespace veyl::legacy::wagon_list_pro
