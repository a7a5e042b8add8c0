#include "legacy/wagon_list_pro/brw_hilfe_dialog.h"

#include "legacy/wagon_list_pro/brw_meldezettel_regelwerk.h"
#include "legacy/wagon_list_pro/brw_verlauf.h"

#include "legacy/compat/flow_layout.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_controls.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <qcorosignal.h>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

// ---- types ------------------------------------------------------------------

QString BrwZiel::id() const
{
    return kennung + QLatin1Char('|') + abschnitt.value_or(QString());
}

BrwFeldHilfen::BrwFeldHilfen(QList<BrwFeldHilfeEintrag> eintraege) : m_eintraege(std::move(eintraege))
{
    for (qsizetype i = 0; i < m_eintraege.size(); ++i)
        m_index.insert(m_eintraege[i].schluessel, i);
}

const BrwFeldHilfe* BrwFeldHilfen::find(const QString& schluessel) const
{
    const auto it = m_index.constFind(schluessel);
    return it == m_index.cend() ? nullptr : &m_eintraege[*it].hilfe;
}

const BrwFeldHilfen& brwAlleFeldHilfen()
{
    static const BrwFeldHilfen alle = [] {
        QList<BrwFeldHilfeEintrag> eintraege;
        eintraege << brwFeldHilfenMeldezettel() << brwFeldHilfenBremszettel() << brwFeldHilfenWagenliste()
                  << brwFeldHilfenAvv();
        return BrwFeldHilfen(std::move(eintraege));
    }();
    return alle;
}

const BrwFeldHilfe& brwFeldHilfeZu(const QString& schluessel)
{
    const BrwFeldHilfe* hilfe = brwAlleFeldHilfen().find(schluessel);
    return hilfe ? *hilfe : brwFeldHilfeStandard();
}

// ---- filter and highlight ---------------------------------------------------

namespace {

// Search texts are compared in any letter case on the texts themselves, one
// rule for the filter and for the highlight.
bool enthaelt(const QString& text, const QString& begriff)
{
    return text.contains(begriff, Qt::CaseInsensitive);
}

bool absatzTrifft(const BrwAbsatz& absatz, const QString& q)
{
    if (enthaelt(absatz.nummer, q) || enthaelt(absatz.text, q))
        return true;
    if (absatz.randtitel && enthaelt(*absatz.randtitel, q))
        return true;
    return std::any_of(absatz.punkte.cbegin(), absatz.punkte.cend(),
                       [&q](const QString& punkt) { return enthaelt(punkt, q); });
}

} // namespace

QList<BrwDokument> brwGefiltert(const QList<BrwDokument>& dokumente, const QString& suche)
{
    const QString q = suche.trimmed();
    if (q.isEmpty())
        return dokumente;
    QList<BrwDokument> ergebnis;
    for (const BrwDokument& dokument : dokumente) {
        const bool dokumentTrifft = enthaelt(dokument.kennung, q) || enthaelt(dokument.titel, q);
        BrwDokument rest{dokument.kennung, dokument.titel, dokument.stand, {}};
        for (const BrwAbschnitt& abschnitt : dokument.abschnitte) {
            const bool ganz = dokumentTrifft || enthaelt(abschnitt.titel, q) || enthaelt(abschnitt.nummer, q);
            BrwAbschnitt teil{abschnitt.nummer, abschnitt.titel, {}};
            for (const BrwAbsatz& absatz : abschnitt.absaetze) {
                if (ganz || absatzTrifft(absatz, q))
                    teil.absaetze.append(absatz);
            }
            if (!teil.absaetze.isEmpty())
                rest.abschnitte.append(std::move(teil));
        }
        if (!rest.abschnitte.isEmpty())
            ergebnis.append(std::move(rest));
    }
    return ergebnis;
}

int brwAbsatzZahl(const QList<BrwDokument>& dokumente)
{
    int zahl = 0;
    for (const BrwDokument& dokument : dokumente) {
        for (const BrwAbschnitt& abschnitt : dokument.abschnitte)
            zahl += int(abschnitt.absaetze.size());
    }
    return zahl;
}

QList<BrwTextLauf> hervorgehobeneAbschnitte(const QString& text, const QStringList& begriffe)
{
    QList<TextBereich> bereiche;
    for (const QString& roh : begriffe) {
        const QString begriff = roh.trimmed();
        if (begriff.isEmpty())
            continue;
        qsizetype von = 0;
        while (von <= text.size()) {
            const qsizetype treffer = text.indexOf(begriff, von, Qt::CaseInsensitive);
            if (treffer < 0)
                break;
            bereiche.append({treffer, treffer + begriff.size()});
            von = treffer + begriff.size();
        }
    }
    return textLaeufe(text, std::move(bereiche));
}

// ---- which rulebook ---------------------------------------------------------

namespace {

bool nenntDokumentAus(const BrwFeldHilfe& hilfe, const QList<BrwDokument>& dokumente)
{
    return std::any_of(dokumente.cbegin(), dokumente.cend(),
                       [&hilfe](const BrwDokument& d) { return hilfe.fundstelle.contains(d.kennung); });
}

} // namespace

bool brwGehoertZurWagenliste(const BrwFeldHilfe& hilfe)
{
    return nenntDokumentAus(hilfe, brwDokumenteWagenliste());
}

bool brwGehoertZumBremszettel(const BrwFeldHilfe& hilfe)
{
    return nenntDokumentAus(hilfe, brwDokumenteBremszettel());
}

bool brwGehoertZumAvv(const BrwFeldHilfe& hilfe)
{
    return hilfe.fundstelle.contains(QStringLiteral("AVV Anlage"));
}

QString brwRegelwerkName(const BrwFeldHilfe& hilfe)
{
    if (brwGehoertZurWagenliste(hilfe))
        return QStringLiteral("Wagenlisten-Regelwerk");
    if (brwGehoertZumBremszettel(hilfe))
        return QStringLiteral("Bremszettel-Regelwerk");
    return QStringLiteral("Meldezettel-Regelwerk");
}

const QList<BrwDokument>& brwDokumenteZu(const BrwFeldHilfe& hilfe)
{
    if (brwGehoertZurWagenliste(hilfe))
        return brwDokumenteWagenliste();
    if (brwGehoertZumBremszettel(hilfe))
        return brwDokumenteBremszettel();
    return brwDokumenteMeldezettel();
}

std::optional<BrwZiel> brwZielAus(const QString& fundstelle, const QList<BrwDokument>& dokumente)
{
    const BrwDokument* gewaehlt = nullptr;
    qsizetype stelle = -1;
    for (const BrwDokument& dokument : dokumente) {
        const qsizetype p = fundstelle.indexOf(dokument.kennung);
        if (p < 0)
            continue;
        if (!gewaehlt || p < stelle || (p == stelle && dokument.kennung.size() > gewaehlt->kennung.size())) {
            gewaehlt = &dokument;
            stelle = p;
        }
    }
    if (!gewaehlt)
        return std::nullopt;
    static const QRegularExpression abschnittMuster(QStringLiteral("Abschnitte?\\s+(\\d+)"));
    const QRegularExpressionMatch treffer = abschnittMuster.match(fundstelle, stelle);
    BrwZiel ziel{gewaehlt->kennung, std::nullopt};
    if (treffer.hasMatch())
        ziel.abschnitt = treffer.captured(1);
    return ziel;
}

// ---- entry points -----------------------------------------------------------

namespace {

QWidget* dialogEltern(const QPointer<QWidget>& context)
{
    return context ? context->window() : nullptr;
}

// Opens the dialog and waits until it closes; its result, or none when the
// dialog went away with its window. The dialog is deleted afterwards.
QCoro::Task<std::optional<int>> bisGeschlossen(QPointer<QDialog> dialog)
{
    dialog->open();
    const std::optional<int> ergebnis =
        co_await qCoro(dialog.data(), &QDialog::finished, std::chrono::milliseconds{-1});
    if (dialog)
        dialog->deleteLater();
    co_return ergebnis;
}

QCoro::Task<void> regelwerkZeigen(QPointer<QWidget> context, QList<BrwDokument> dokumente, QString titel,
                                  QString untertitel, std::optional<BrwZiel> ziel)
{
    QPointer<BrwRegelwerkDialog> dialog =
        new BrwRegelwerkDialog(std::move(dokumente), std::move(titel), std::move(untertitel), std::move(ziel),
                               dialogEltern(context));
    co_await bisGeschlossen(QPointer<QDialog>(dialog.data()));
}

} // namespace

QCoro::Task<void> showBrwWagenlisteRegelwerk(QPointer<QWidget> context, std::optional<BrwZiel> ziel)
{
    return regelwerkZeigen(std::move(context), brwDokumenteWagenliste(), QStringLiteral("Wagenliste führen"),
                           QStringLiteral("Betriebsregelwerk EVU – Vorbereiten der Züge"), std::move(ziel));
}

QCoro::Task<void> showBrwBremszettelRegelwerk(QPointer<QWidget> context, std::optional<BrwZiel> ziel)
{
    return regelwerkZeigen(std::move(context), brwDokumenteBremszettel(),
                           QStringLiteral("Bremszettel und internationale Wagenliste"),
                           QStringLiteral("Nationaler und internationaler Bremszettel, Wagenliste (Felder 45–66)"),
                           std::move(ziel));
}

QCoro::Task<void> showBrwRegelwerk(QPointer<QWidget> context, std::optional<BrwZiel> ziel)
{
    return regelwerkZeigen(std::move(context), brwDokumenteMeldezettel(), QStringLiteral("Meldezettel Zugvorbereitung"),
                           QStringLiteral("Betriebsregelwerk EVU – Vorbereiten der Züge"), std::move(ziel));
}

QCoro::Task<void> showBrwRegelwerkZu(QPointer<QWidget> context, BrwFeldHilfe hilfe)
{
    const QList<BrwDokument>& dokumente = brwDokumenteZu(hilfe);
    const std::optional<BrwZiel> ziel = brwZielAus(hilfe.fundstelle, dokumente);
    if (ziel)
        BrwVerlauf::geraet().merken(BrwVerlaufEintrag{ziel->kennung, ziel->abschnitt, hilfe.titel});
    if (brwGehoertZurWagenliste(hilfe))
        co_await showBrwWagenlisteRegelwerk(context, ziel);
    else if (brwGehoertZumBremszettel(hilfe))
        co_await showBrwBremszettelRegelwerk(context, ziel);
    else
        co_await showBrwRegelwerk(context, ziel);
}

QCoro::Task<void> showBrwFeldHilfe(QPointer<QWidget> context, QString schluessel)
{
    const BrwFeldHilfe hilfe = brwFeldHilfeZu(schluessel);
    QPointer<BrwFeldHilfeDialog> dialog = new BrwFeldHilfeDialog(hilfe, dialogEltern(context));
    const std::optional<int> ergebnis = co_await bisGeschlossen(QPointer<QDialog>(dialog.data()));
    if (ergebnis == BrwFeldHilfeDialog::kZumRegelwerk)
        co_await showBrwRegelwerkZu(context, hilfe);
}

// ---- rulebook dialog --------------------------------------------------------

namespace {

constexpr int kZielDauerMs = 350;
constexpr double kZielAusrichtung = 0.08;

QString rgba(QColor farbe, double deckkraft)
{
    farbe.setAlphaF(deckkraft);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(farbe.red())
        .arg(farbe.green())
        .arg(farbe.blue())
        .arg(farbe.alpha());
}

enum class Ton { normal, hinweis, primaer };

// A label at a pixel size; colours come from the theme at build time.
QLabel* text(const QString& inhalt, int pixel, bool fett = false, bool kursiv = false)
{
    auto* label = new QLabel(inhalt);
    QFont font = label->font();
    font.setPixelSize(pixel);
    font.setBold(fett);
    font.setItalic(kursiv);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// A label of marked-up text (escaped, with highlight spans); never guessed as plain text.
QLabel* reichText(const QString& html, int pixel, bool fett = false)
{
    QLabel* label = text(html, pixel, fett);
    label->setTextFormat(Qt::RichText);
    return label;
}

// The hint or primary colour through the style sheet's tones, so that the
// label follows the theme; set before the label is first polished.
void ton(QLabel* label, const char* name)
{
    label->setProperty("veylTone", QString::fromLatin1(name));
}

QColor primaer(const QWidget* w)
{
    return VeylContext::colors(w).primary;
}


QString laeufeHtml(const QList<BrwTextLauf>& laeufe, const QString& hervorStil)
{
    QString html;
    for (const BrwTextLauf& lauf : laeufe) {
        QString teil = lauf.text.toHtmlEscaped();
        // Line breaks and runs of blanks ("2  Besonderheiten") stay as written.
        teil.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        teil.replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
        if (lauf.markiert)
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(hervorStil, teil);
        else
            html += teil;
    }
    return html;
}

// A scroll area as tall as its content (up to what the layout grants). The
// content's height is asked for the width it will have once shown.
class InhaltsListe : public QScrollArea {
public:
    explicit InhaltsListe(int breite) : m_breite(breite) {}
    QSize sizeHint() const override
    {
        QSize s = QScrollArea::sizeHint();
        if (QWidget* w = widget()) {
            const int breite = std::max(viewport()->width(), m_breite);
            const int hoehe = w->hasHeightForWidth() ? w->heightForWidth(breite) : w->sizeHint().height();
            s.setHeight(hoehe + 2 * frameWidth());
        }
        return s;
    }

private:
    int m_breite;
};

// The dialog takes its preferred size, within the screen it opens on (a
// window's first show would cap it at two thirds of the screen).
void anfangsGroesse(QDialog* dialog)
{
    dialog->ensurePolished();
    QSize groesse = dialog->sizeHint();
    // Wrapped texts: the height that belongs to that width, which the size hint understates.
    if (QLayout* l = dialog->layout(); l && l->hasHeightForWidth())
        groesse.setHeight(std::max(groesse.height(), l->totalHeightForWidth(groesse.width())));
    groesse = groesse.boundedTo(dialog->maximumSize());
    const QWidget* bezug = dialog->parentWidget() ? dialog->parentWidget()->window() : dialog;
    if (const QScreen* bildschirm = bezug->screen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size() * 0.95);
    dialog->resize(groesse);
}

} // namespace

BrwRegelwerkDialog::BrwRegelwerkDialog(QList<BrwDokument> dokumente, QString titel, QString untertitel,
                                       std::optional<BrwZiel> ziel, QWidget* parent)
    : QDialog(parent), m_dokumente(std::move(dokumente)), m_gezeigt(m_dokumente), m_ziel(std::move(ziel))
{
    setWindowTitle(titel);
    setObjectName(QStringLiteral("brwRegelwerkDialog"));
    setMaximumSize(kMaxBreite, kMaxHoehe);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(20, 16, 12, 12);
    aussen->setSpacing(8);

    // 1. header
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(12);
    auto* buch = new VeylIconView(QStringLiteral("menu_book"), 28);
    buch->setColorPicker([this](const VeylColors&) { return primaer(this); });
    kopf->addWidget(buch, 0, Qt::AlignTop);
    auto* kopfText = new QVBoxLayout;
    kopfText->setSpacing(2);
    m_titel = text(titel, 16, true);
    m_titel->setObjectName(QStringLiteral("brwTitel"));
    m_untertitel = text(untertitel, 11);
    m_untertitel->setObjectName(QStringLiteral("brwUntertitel"));
    ton(m_untertitel, "muted");
    m_hinweis = text(QStringLiteral("BRW-Inhalte in eigenen Worten zusammengefasst, nicht abgedruckt. "
                                    "Maßgeblich ist die Fassung Ihres Unternehmens."),
                     10, false, true);
    m_hinweis->setObjectName(QStringLiteral("brwHinweis"));
    ton(m_hinweis, "muted");
    kopfText->addWidget(m_titel);
    kopfText->addWidget(m_untertitel);
    kopfText->addWidget(m_hinweis);
    kopf->addLayout(kopfText, 1);
    auto* schliessen = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Schließen"));
    schliessen->setObjectName(QStringLiteral("brwSchliessen"));
    connect(schliessen, &QAbstractButton::clicked, this, &QDialog::reject);
    kopf->addWidget(schliessen, 0, Qt::AlignTop);
    aussen->addLayout(kopf);

    // 2. search
    m_suche = new QLineEdit;
    m_suche->setObjectName(QStringLiteral("brwSuche"));
    m_suche->setPlaceholderText(QStringLiteral("Im Regelwerk suchen, z. B. „Bremsprobe“ oder „21“"));
    // The icon and the clear button sit inside the field's frame.
    auto* suchReihe = new QHBoxLayout(m_suche);
    suchReihe->setContentsMargins(10, 0, 4, 0);
    suchReihe->setSpacing(0);
    suchReihe->addWidget(new VeylIconView(QStringLiteral("search"), 20), 0, Qt::AlignVCenter);
    suchReihe->addStretch(1);
    m_sucheLoeschen = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Suche löschen"));
    m_sucheLoeschen->setGlyphSize(18);
    m_sucheLoeschen->setMinimumTapSize(36);
    m_sucheLoeschen->setVisible(false);
    suchReihe->addWidget(m_sucheLoeschen, 0, Qt::AlignVCenter);
    m_suche->setTextMargins(24, 0, 32, 0);
    aussen->addWidget(m_suche);
    connect(m_suche, &QLineEdit::textChanged, this, [this] { sucheGeaendert(); });
    connect(m_sucheLoeschen, &QAbstractButton::clicked, this, [this] {
        m_suche->clear();
        sucheGeaendert();
    });

    // 3. recent places
    m_verlaufZeile = new QWidget;
    m_verlaufZeile->setObjectName(QStringLiteral("brwVerlauf"));
    auto* verlaufSpalte = new QVBoxLayout(m_verlaufZeile);
    verlaufSpalte->setContentsMargins(0, 0, 0, 0);
    verlaufSpalte->setSpacing(6);
    auto* verlaufKopf = new QHBoxLayout;
    verlaufKopf->setSpacing(6);
    verlaufKopf->addWidget(new VeylIconView(QStringLiteral("history"), 16));
    auto* zuletzt = text(QStringLiteral("Zuletzt geöffnet"), 11, true);
    zuletzt->setWordWrap(false);
    verlaufKopf->addWidget(zuletzt);
    verlaufKopf->addStretch(1);
    verlaufSpalte->addLayout(verlaufKopf);
    m_chips = new QWidget;
    new compat::FlowLayout(m_chips, 6, 6);
    verlaufSpalte->addWidget(m_chips);
    m_verlaufZeile->setVisible(false);
    aussen->addWidget(m_verlaufZeile);

    // 4. status
    m_status = text(QString(), 11, true);
    m_status->setObjectName(QStringLiteral("brwStatus"));
    ton(m_status, "muted");
    m_status->setVisible(false);
    aussen->addWidget(m_status);

    // 5. divider
    aussen->addWidget(VeylStyle::divider());

    // 6. body
    m_keineTreffer = new QWidget;
    m_keineTreffer->setObjectName(QStringLiteral("brwKeineTreffer"));
    auto* leer = new QVBoxLayout(m_keineTreffer);
    leer->setContentsMargins(24, 32, 24, 32);
    leer->setSpacing(8);
    leer->addWidget(new VeylIconView(QStringLiteral("search_off"), 36), 0, Qt::AlignHCenter);
    m_keineTrefferText = text(QString(), 13, true);
    m_keineTrefferText->setAlignment(Qt::AlignCenter);
    m_keineTrefferText->setObjectName(QStringLiteral("brwKeineTrefferText"));
    leer->addWidget(m_keineTrefferText);
    auto* leerHinweis =
        text(QStringLiteral("Durchsucht werden nur die hinterlegten Auszüge. Fehlt ein Abschnitt, liegt er der App "
                            "nicht vor – dann gilt die Fassung Ihres Unternehmens."),
             12);
    leerHinweis->setAlignment(Qt::AlignCenter);
    leerHinweis->setObjectName(QStringLiteral("brwKeineTrefferHinweis"));
    ton(leerHinweis, "muted");
    leer->addWidget(leerHinweis);
    leer->addStretch(1);
    m_keineTreffer->setVisible(false);
    // Either the no-hits view or the list takes the height that is left.
    aussen->addWidget(m_keineTreffer, 1);

    m_liste = new InhaltsListe(kMaxBreite - 40);
    m_liste->setObjectName(QStringLiteral("brwListe"));
    m_liste->setWidgetResizable(true);
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aussen->addWidget(m_liste, 1);

    verlaufLaden();
    m_springenBeimZeigen = m_ziel.has_value();
    // The first polish (in anfangsGroesse at the latest) builds the list.
    veylOnThemeChange(this, [this] { farbenSetzen(); });
    anfangsGroesse(this);
}

BrwRegelwerkDialog::~BrwRegelwerkDialog() = default;

QSize BrwRegelwerkDialog::sizeHint() const
{
    QSize s = QDialog::sizeHint();
    return QSize(kMaxBreite, std::min(s.height(), kMaxHoehe));
}

void BrwRegelwerkDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_springenBeimZeigen) {
        m_springenBeimZeigen = false;
        QTimer::singleShot(0, this, [this] { springeZumZiel(); });
    }
}

QList<QAbstractButton*> BrwRegelwerkDialog::verlaufChips() const
{
    return m_chips->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* BrwRegelwerkDialog::marke(const QString& markeId) const
{
    return m_marken.value(markeId).data();
}

void BrwRegelwerkDialog::farbenSetzen()
{
    // A theme change rebuilds the list; the reader keeps the place.
    const int stelle = m_liste->verticalScrollBar()->value();
    koerperBauen();
    if (stelle > 0)
        QTimer::singleShot(0, this, [this, stelle] { m_liste->verticalScrollBar()->setValue(stelle); });
}

void BrwRegelwerkDialog::sucheGeaendert()
{
    m_sucheLoeschen->setVisible(!m_suche->text().trimmed().isEmpty());
    koerperBauen();
    m_liste->verticalScrollBar()->setValue(0);
}

void BrwRegelwerkDialog::verlaufLaden()
{
    QSet<QString> eigene;
    for (const BrwDokument& d : m_dokumente)
        eigene.insert(d.kennung);
    m_verlauf.clear();
    for (const BrwVerlaufEintrag& e : BrwVerlauf::geraet().laden()) {
        if (eigene.contains(e.kennung))
            m_verlauf.append(e);
    }
    verlaufZeigen();
}

void BrwRegelwerkDialog::verlaufZeigen()
{
    QLayout* flow = m_chips->layout();
    while (QLayoutItem* item = flow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const BrwVerlaufEintrag& eintrag : m_verlauf) {
        const QString beschriftung = eintrag.abschnitt
                                         ? eintrag.kennung + QStringLiteral(" · Abschnitt ") + *eintrag.abschnitt
                                         : eintrag.kennung;
        auto* chip = new VeylChip(beschriftung, {}, m_chips);
        if (!eintrag.titel.isEmpty())
            chip->setToolTip(eintrag.titel);
        const BrwZiel ziel{eintrag.kennung, eintrag.abschnitt};
        connect(chip, &QAbstractButton::clicked, this, [this, ziel] { zielSetzen(ziel); });
        flow->addWidget(chip);
    }
    m_verlaufZeile->setVisible(m_suche->text().trimmed().isEmpty() && !m_verlauf.isEmpty());
}

void BrwRegelwerkDialog::zielSetzen(const BrwZiel& ziel)
{
    m_ziel = ziel;
    const QSignalBlocker stumm(m_suche);
    m_suche->clear();
    m_sucheLoeschen->setVisible(false);
    koerperBauen();
    QTimer::singleShot(0, this, [this] { springeZumZiel(); });
}

void BrwRegelwerkDialog::springeZumZiel()
{
    if (!m_ziel)
        return;
    QWidget* abschnitt = marke(m_ziel->id());
    if (!abschnitt || !abschnitt->isVisibleTo(m_inhalt))
        return;
    if (QLayout* l = m_inhalt->layout())
        l->activate();
    QScrollBar* leiste = m_liste->verticalScrollBar();
    const int oben = abschnitt->mapTo(m_inhalt, QPoint(0, 0)).y();
    const int wert = std::clamp(int(oben - kZielAusrichtung * m_liste->viewport()->height()), leiste->minimum(),
                                leiste->maximum());
    auto* animation = new QPropertyAnimation(leiste, "value", this);
    animation->setObjectName(QStringLiteral("brwZielAnimation"));
    animation->setDuration(kZielDauerMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setStartValue(leiste->value());
    animation->setEndValue(wert);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QString BrwRegelwerkDialog::html(const QString& inhalt, const QString& suche) const
{
    const VeylColorScheme farben = VeylContext::colors(this);
    const QString stil = QStringLiteral("font-weight:700; color:%1; background-color:%2;")
                             .arg(veylColorToHex(farben.onPrimaryContainer.isValid() ? farben.onPrimaryContainer
                                                                                     : farben.onPrimary),
                                  veylColorToHex(farben.primaryContainer.isValid() ? farben.primaryContainer
                                                                                   : farben.primary));
    const QList<BrwTextLauf> laeufe = suche.isEmpty() ? QList<BrwTextLauf>{{inhalt, false}}
                                                      : hervorgehobeneAbschnitte(inhalt, {suche});
    return laeufeHtml(laeufe, stil);
}

void BrwRegelwerkDialog::koerperBauen()
{
    const QString suche = m_suche->text().trimmed();
    m_gezeigt = brwGefiltert(m_dokumente, suche);

    m_verlaufZeile->setVisible(suche.isEmpty() && !m_verlauf.isEmpty());
    if (suche.isEmpty()) {
        m_status->setVisible(false);
    } else {
        const int n = brwAbsatzZahl(m_gezeigt);
        m_status->setText(n > 0 ? QStringLiteral("%1 %2 in %3 von %4 %5")
                                      .arg(n)
                                      .arg(n == 1 ? QStringLiteral("Absatz") : QStringLiteral("Absätze"))
                                      .arg(m_gezeigt.size())
                                      .arg(m_dokumente.size())
                                      .arg(m_dokumente.size() == 1 ? QStringLiteral("Dokument")
                                                                   : QStringLiteral("Dokumenten"))
                                : QStringLiteral("Keine Treffer"));
        m_status->setVisible(true);
    }

    const bool leer = m_gezeigt.isEmpty();
    m_keineTreffer->setVisible(leer);
    m_keineTrefferText->setText(QStringLiteral("Zu „") + suche + QStringLiteral("“ steht hier nichts."));
    m_liste->setVisible(!leer);

    m_marken.clear();
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("brwInhalt"));
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 8, 8, 8);
    spalte->setSpacing(12);
    for (const BrwDokument& dokument : m_gezeigt)
        spalte->addWidget(dokumentKarte(dokument, suche));
    auto* schluss = text(QStringLiteral("Jedes Dokument trägt oben seine Kennung und seinen Stand."), 11, false, true);
    schluss->setObjectName(QStringLiteral("brwSchluss"));
    ton(schluss, "muted");
    spalte->addWidget(schluss);
    spalte->addStretch(1);
    m_inhalt = inhalt;
    delete m_liste->takeWidget();
    m_liste->setWidget(inhalt);
    updateGeometry();
}

QWidget* BrwRegelwerkDialog::dokumentKarte(const BrwDokument& dokument, const QString& suche)
{
    const QColor p = primaer(this);
    const VeylColors vc = VeylContext::veylColors(this);
    auto* karte = new QFrame;
    karte->setObjectName(QStringLiteral("brwDokument"));
    karte->setStyleSheet(QStringLiteral("QFrame#brwDokument { border: 1px solid %1; border-radius: 6px; }")
                             .arg(veylColorToHex(vc.divider)));
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(1, 1, 1, 10);
    spalte->setSpacing(6);

    auto* band = new QFrame;
    band->setObjectName(QStringLiteral("brwDokumentKopf"));
    band->setStyleSheet(QStringLiteral("QFrame#brwDokumentKopf { background-color: %1; border-top-left-radius: 5px; "
                                       "border-top-right-radius: 5px; }")
                            .arg(rgba(p, 0.08)));
    auto* bandZeile = new QHBoxLayout(band);
    bandZeile->setContentsMargins(12, 8, 12, 8);
    auto* kennung = reichText(html(dokument.kennung, suche), 13, true);
    kennung->setObjectName(QStringLiteral("brwKennung"));
    ton(kennung, "primary");
    bandZeile->addWidget(kennung, 1);
    auto* stand = text(QStringLiteral("Stand ") + dokument.stand, 11);
    stand->setObjectName(QStringLiteral("brwStand"));
    stand->setWordWrap(false);
    stand->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ton(stand, "muted");
    bandZeile->addWidget(stand, 0, Qt::AlignRight | Qt::AlignVCenter);
    spalte->addWidget(band);

    auto* titel = reichText(html(dokument.titel, suche), 12);
    titel->setObjectName(QStringLiteral("brwDokumentTitel"));
    titel->setContentsMargins(12, 0, 12, 2);
    spalte->addWidget(titel);
    for (const BrwAbschnitt& abschnitt : dokument.abschnitte)
        spalte->addWidget(abschnittWidget(dokument, abschnitt, suche));
    return karte;
}

QWidget* BrwRegelwerkDialog::abschnittWidget(const BrwDokument& dokument, const BrwAbschnitt& abschnitt,
                                             const QString& suche)
{
    const QColor p = primaer(this);
    const bool istZiel = m_ziel && m_ziel->kennung == dokument.kennung && m_ziel->abschnitt &&
                         *m_ziel->abschnitt == abschnitt.nummer;
    auto* aussen = new QWidget;
    auto* aussenZeile = new QVBoxLayout(aussen);
    aussenZeile->setContentsMargins(8, 0, 8, 0);
    auto* rahmen = new QFrame;
    rahmen->setObjectName(istZiel ? QStringLiteral("brwZielAbschnitt") : QStringLiteral("brwAbschnitt"));
    if (istZiel) {
        rahmen->setStyleSheet(QStringLiteral("QFrame#brwZielAbschnitt { background-color: %1; border-left: 3px solid "
                                             "%2; border-radius: 4px; }")
                                  .arg(rgba(p, 0.07), veylColorToHex(p)));
    }
    aussenZeile->addWidget(rahmen);
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(istZiel ? 9 : 4, 6, 6, 6);
    spalte->setSpacing(8);
    if (!abschnitt.titel.isEmpty()) {
        auto* kopf = new QHBoxLayout;
        const QString zeile = abschnitt.nummer.isEmpty() ? abschnitt.titel
                                                         : abschnitt.nummer + QStringLiteral("  ") + abschnitt.titel;
        auto* titel = reichText(html(zeile, suche), 14, true);
        titel->setObjectName(QStringLiteral("brwAbschnittTitel"));
        if (istZiel)
            ton(titel, "primary");
        kopf->addWidget(titel, 1);
        if (istZiel) {
            auto* fundstelle = text(QStringLiteral("Fundstelle"), 10, true);
            fundstelle->setObjectName(QStringLiteral("brwFundstelle"));
            fundstelle->setWordWrap(false);
            ton(fundstelle, "primary");
            kopf->addWidget(fundstelle, 0, Qt::AlignRight | Qt::AlignVCenter);
        }
        spalte->addLayout(kopf);
    }
    for (const BrwAbsatz& absatz : abschnitt.absaetze)
        spalte->addWidget(absatzWidget(absatz, suche));
    if (!abschnitt.nummer.isEmpty())
        m_marken.insert(dokument.kennung + QLatin1Char('|') + abschnitt.nummer, aussen);
    return aussen;
}

QWidget* BrwRegelwerkDialog::absatzWidget(const BrwAbsatz& absatz, const QString& suche)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("brwAbsatz"));
    auto* zeile = new QHBoxLayout(w);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(8);
    auto* nummer = reichText(html(absatz.nummer, suche), 13, true);
    nummer->setObjectName(QStringLiteral("brwAbsatzNummer"));
    // 30 pixels, wider for numbers such as "16a./16c." that must not break.
    nummer->setWordWrap(false);
    nummer->setMinimumWidth(30);
    nummer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    zeile->addWidget(nummer, 0, Qt::AlignTop);
    auto* textSpalte = new QVBoxLayout;
    textSpalte->setSpacing(4);
    const auto absatzHtml = [this, &suche](const QString& inhalt) {
        return QStringLiteral("<div style=\"line-height:140%\">") + html(inhalt, suche) + QStringLiteral("</div>");
    };
    auto* haupt = reichText(absatzHtml(absatz.text), 13);
    haupt->setObjectName(QStringLiteral("brwAbsatzText"));
    textSpalte->addWidget(haupt);
    for (const QString& punkt : absatz.punkte) {
        auto* p = reichText(absatzHtml(QStringLiteral("– ") + punkt), 13);
        p->setObjectName(QStringLiteral("brwPunkt"));
        p->setContentsMargins(8, 0, 0, 0);
        textSpalte->addWidget(p);
    }
    zeile->addLayout(textSpalte, 1);
    if (absatz.randtitel) {
        auto* rand = reichText(html(*absatz.randtitel, suche), 10, true);
        rand->setObjectName(QStringLiteral("brwRandtitel"));
        rand->setFixedWidth(110);
        ton(rand, "muted");
        zeile->addWidget(rand, 0, Qt::AlignTop);
    }
    return w;
}

// ---- field help dialog ------------------------------------------------------

BrwFeldHilfeDialog::BrwFeldHilfeDialog(BrwFeldHilfe hilfe, QWidget* parent) : QDialog(parent), m_hilfe(std::move(hilfe))
{
    setObjectName(QStringLiteral("brwFeldHilfeDialog"));
    setWindowTitle(m_hilfe.titel);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(24, 20, 24, 16);
    aussen->setSpacing(14);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    auto* icon = new VeylIconView(QStringLiteral("help_outline"), 22);
    icon->setColorPicker([this](const VeylColors&) { return primaer(this); });
    kopf->addWidget(icon, 0, Qt::AlignTop);
    auto* titel = text(m_hilfe.titel, 16, true);
    titel->setObjectName(QStringLiteral("brwHilfeTitel"));
    kopf->addWidget(titel, 1);
    aussen->addLayout(kopf);

    auto* inhalt = new QWidget;
    inhalt->setFixedWidth(460);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    QLabel* wasGilt = nullptr;
    QList<std::pair<QFrame*, QLabel*>> regeln;
    if (!m_hilfe.regeln.isEmpty()) {
        wasGilt = text(QStringLiteral("Was gilt"), 12, true);
        wasGilt->setObjectName(QStringLiteral("brwWasGilt"));
        ton(wasGilt, "primary");
        spalte->addWidget(wasGilt);
        for (qsizetype i = 0; i < m_hilfe.regeln.size(); ++i) {
            auto* kasten = new QFrame;
            kasten->setObjectName(QStringLiteral("brwRegel"));
            auto* kastenZeile = new QVBoxLayout(kasten);
            kastenZeile->setContentsMargins(12, 8, 10, 8);
            auto* regelText = reichText(QString(), 13);
            regelText->setObjectName(QStringLiteral("brwRegelText"));
            kastenZeile->addWidget(regelText);
            spalte->addWidget(kasten);
            regeln.append({kasten, regelText});
        }
    }
    QLabel* app = nullptr;
    if (m_hilfe.inDieserApp) {
        spalte->addSpacing(6);
        app = text(QStringLiteral("In dieser App"), 12, true);
        app->setObjectName(QStringLiteral("brwInDieserApp"));
        ton(app, "muted");
        spalte->addWidget(app);
        auto* appText = reichText(QStringLiteral("<div style=\"line-height:135%\">") +
                                 laeufeHtml({{*m_hilfe.inDieserApp, false}}, {}) + QStringLiteral("</div>"),
                             13);
        appText->setObjectName(QStringLiteral("brwInDieserAppText"));
        spalte->addWidget(appText);
    }
    spalte->addSpacing(6);
    auto* quelle = new QHBoxLayout;
    quelle->setSpacing(6);
    quelle->addWidget(new VeylIconView(QStringLiteral("menu_book"), 14), 0, Qt::AlignTop);
    auto* fundstelle = text(m_hilfe.fundstelle, 11, false, true);
    fundstelle->setObjectName(QStringLiteral("brwHilfeFundstelle"));
    ton(fundstelle, "muted");
    quelle->addWidget(fundstelle, 1);
    spalte->addLayout(quelle);
    spalte->addStretch(1);

    auto* liste = new InhaltsListe(460);
    liste->setWidgetResizable(true);
    liste->setFrameShape(QFrame::NoFrame);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setWidget(inhalt);
    liste->setFixedWidth(460 + liste->verticalScrollBar()->sizeHint().width());
    liste->setMaximumHeight(560);
    aussen->addWidget(liste, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    QPushButton* regelwerk = nullptr;
    if (!brwGehoertZumAvv(m_hilfe)) {
        regelwerk = VeylStyle::textButton(brwRegelwerkName(m_hilfe));
        regelwerk->setObjectName(QStringLiteral("brwZumRegelwerk"));
        connect(regelwerk, &QAbstractButton::clicked, this, [this] { done(kZumRegelwerk); });
        knoepfe->addWidget(regelwerk);
        m_regelwerk = regelwerk;
    }
    auto* verstanden = VeylStyle::filledButton(QStringLiteral("Verstanden"));
    verstanden->setObjectName(QStringLiteral("brwVerstanden"));
    connect(verstanden, &QAbstractButton::clicked, this, &QDialog::accept);
    knoepfe->addWidget(verstanden);
    m_verstanden = verstanden;
    aussen->addLayout(knoepfe);

    // Colours that are no role of the style sheet follow the theme here.
    const auto farben = [this, regeln, regelwerk] {
        const QColor p = primaer(this);
        const QString hervor = QStringLiteral("font-weight:700; color:%1;").arg(veylColorToHex(p));
        for (qsizetype i = 0; i < regeln.size(); ++i) {
            regeln[i].first->setStyleSheet(
                QStringLiteral("QFrame#brwRegel { background-color: %1; border-left: 3px solid %2; border-radius: 4px; }")
                    .arg(rgba(p, 0.06), veylColorToHex(p)));
            regeln[i].second->setText(QStringLiteral("<div style=\"line-height:135%\">") +
                                      laeufeHtml(hervorgehobeneAbschnitte(m_hilfe.regeln[i], m_hilfe.hervorheben), hervor) +
                                      QStringLiteral("</div>"));
        }
        if (regelwerk)
            regelwerk->setIcon(VeylIcons::icon(QStringLiteral("menu_book"), p, 18));
    };
    farben();
    veylOnThemeChange(this, farben);
    anfangsGroesse(this);
}

// ---- help button ------------------------------------------------------------

BrwHilfeButton::BrwHilfeButton(QString schluessel, std::optional<QString> tooltip, int groesse,
                               std::optional<int> kante, QWidget* parent)
    : VeylIconButton(QStringLiteral("help_outline"), tooltip.value_or(QStringLiteral("Erklärung zur Regel")), parent),
      m_schluessel(std::move(schluessel)), m_groesse(groesse), m_kante(kante.value_or(groesse + 12))
{
    setObjectName(QStringLiteral("brwHilfeButton"));
    setGlyphSize(groesse);
    setMinimumTapSize(m_kante);
    connect(this, &QAbstractButton::clicked, this,
            [this] { detach(showBrwFeldHilfe(QPointer<QWidget>(this), m_schluessel), this, QStringLiteral("[BRW] Feldhilfe")); });
}

QSize BrwHilfeButton::sizeHint() const
{
    return QSize(m_kante, m_kante);
}

} // namespace veyl::legacy::wagon_list_pro
