#include "wagenliste_dialoge.h"

#include "wagon_validator_service.h"

#include "legacy/compat/generic_search_dialog.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_colors.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString wdText(const char* text)
{
    return QString::fromUtf8(text);
}

const QString kWdKeineErgebnisse = QStringLiteral("Keine Ergebnisse gefunden");
const QString kWdKeinVerlauf = QStringLiteral("Kein Suchverlauf vorhanden");
const QString kUmstellgewichtFehltAnWagen = QStringLiteral("Umstellgewicht fehlt an Wagen");

// The answers of the change-over question; a dialog closed otherwise has none.
enum WdAntwort { kWdKeine = QDialog::Rejected, kWdNachtragen = 2, kWdWeiter = 3 };

// A value as text; none for a missing value.
std::optional<QString> wdAlsText(const VeylValue& value)
{
    return value.textForm();
}

// The display of a station name: "-" when there is none.
QString wdOderStrich(const VeylValue& value)
{
    const QString text = wdAlsText(value).value_or(QString());
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// A text of at most two lines, the second cut with an ellipsis at the
// current width.
class WdZweiZeilen : public QLabel {
public:
    WdZweiZeilen(QString text, QWidget* parent) : QLabel(parent), m_voll(std::move(text))
    {
        setWordWrap(false);
        setToolTip(m_voll);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(m_voll);
    }
    const QString& voll() const { return m_voll; }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const int zeilen = metrics.horizontalAdvance(m_voll) > std::max(1, width()) ? 2 : 1;
        return {QLabel::sizeHint().width(), metrics.lineSpacing() * zeilen};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        kuerzen();
    }

private:
    void kuerzen()
    {
        const int breite = std::max(1, width());
        QTextLayout layout(m_voll, font());
        layout.beginLayout();
        QStringList zeilen;
        int ende = 0;
        while (zeilen.size() < 2) {
            QTextLine zeile = layout.createLine();
            if (!zeile.isValid())
                break;
            zeile.setLineWidth(breite);
            zeilen << m_voll.mid(zeile.textStart(), zeile.textLength());
            ende = zeile.textStart() + zeile.textLength();
        }
        layout.endLayout();
        if (zeilen.size() == 2 && ende < m_voll.size())
            zeilen[1] = QFontMetrics(font()).elidedText(m_voll.mid(ende - zeilen[1].size()), Qt::ElideRight, breite);
        const QString neu = zeilen.join(QLatin1Char('\n'));
        if (neu != text())
            setText(neu);
        updateGeometry();
    }

    QString m_voll;
};

QWidget* wdBahnhofZeile(QWidget* parent, const VeylMap& bahnhof, const QString& sinnbild)
{
    auto* zeile = new QWidget(parent);
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(12);
    layout->addWidget(new VeylIconView(sinnbild, 22, zeile), 0, Qt::AlignVCenter);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(0);
    QLabel* lang = VeylStyle::label(wdOderStrich(bahnhof.value(QStringLiteral("A"))), "titleMedium", zeile);
    lang->setObjectName(QStringLiteral("lang"));
    spalte->addWidget(lang);
    QLabel* kurz = VeylStyle::label(wdOderStrich(bahnhof.value(QStringLiteral("B"))), "bodySmall", zeile);
    kurz->setObjectName(QStringLiteral("kurz"));
    VeylStyle::setTone(kurz, "muted");
    spalte->addWidget(kurz);
    layout->addLayout(spalte, 1);
    return zeile;
}

QWidget* wdRidZeile(QWidget* parent, const RidData& eintrag)
{
    auto* zeile = new QWidget(parent);
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(12);
    auto* warnung = new VeylIconView(QStringLiteral("warning"), 22, zeile);
    warnung->setColorPicker([](const VeylColors& colors) { return colors.orange.base; });
    layout->addWidget(warnung, 0, Qt::AlignVCenter);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(0);
    QLabel* nummer = VeylStyle::label(QStringLiteral("UN ") + eintrag.unNummer, "titleMedium", zeile);
    nummer->setObjectName(QStringLiteral("unNummer"));
    spalte->addWidget(nummer);
    auto* benennung = new WdZweiZeilen(eintrag.benennung, zeile);
    benennung->setObjectName(QStringLiteral("benennung"));
    VeylStyle::setTextStyle(benennung, "bodySmall");
    VeylStyle::setTone(benennung, "muted");
    spalte->addWidget(benennung);
    layout->addLayout(spalte, 1);
    if (eintrag.gefahrzettel && !eintrag.gefahrzettel->isEmpty()) {
        QLabel* chip = VeylStyle::label(*eintrag.gefahrzettel, "labelSmall", zeile);
        chip->setObjectName(QStringLiteral("gefahrzettel"));
        veylOnThemeChange(chip, [chip] {
            const VeylColors colors = VeylContext::veylColors(chip);
            chip->setStyleSheet(QStringLiteral("#gefahrzettel { background-color:%1; color:%2; border-radius:8px;"
                                               " padding:2px 8px; }")
                                    .arg(colors.orange.container.name(), colors.orange.onContainer.name()));
        });
        layout->addWidget(chip, 0, Qt::AlignVCenter);
    }
    return zeile;
}

// The findings under a bold line, each as one PruefBefund, in a list as wide
// as the dialog that takes the height it needs (scrolling beyond that of
// the screen).
void wdBefundListe(DialogGerippe& g, const QString& zeile, const QStringList& befunde)
{
    QLabel* kopf = VeylStyle::label(zeile, "titleSmall", g.dialog);
    kopf->setObjectName(QStringLiteral("kopfzeile"));
    kopf->setWordWrap(true);
    g.inhalt->addWidget(kopf);
    g.inhalt->addSpacing(10);
    auto* scroll = new QScrollArea(g.dialog);
    scroll->setObjectName(QStringLiteral("befunde"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* liste = new QWidget(scroll);
    auto* spalte = new QVBoxLayout(liste);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    for (const QString& befund : befunde)
        spalte->addWidget(new PruefBefund(befund, liste));
    spalte->addStretch(1);
    scroll->setWidget(liste);
    g.inhalt->addWidget(scroll, 1);
    g.dialog->setMinimumWidth(420);
    g.dialog->resize(520, 0);
    // Only the height the findings need at the dialog's width, at most 420.
    constexpr int kBreite = 520 - 48;
    const int hoehe = spalte->hasHeightForWidth() ? spalte->totalHeightForWidth(kBreite) : liste->sizeHint().height();
    scroll->setMinimumHeight(std::min(hoehe, 420));
}

} // namespace

DialogGerippe dialogGerippe(QPointer<QWidget> context, const QString& objektName, const QString& icon,
                            const QString& titel, std::optional<QColor> farbe, int inhaltAbstand)
{
    auto* dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setObjectName(objektName);
    dialog->setWindowTitle(titel);
    auto* spalte = new QVBoxLayout(dialog);
    spalte->setContentsMargins(24, 20, 24, 16);
    spalte->setSpacing(14);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    auto* symbol = new VeylIconView(icon, 26, dialog);
    symbol->setColorPicker([farbe](const VeylColors& colors) { return farbe.value_or(colors.warning.base); });
    kopf->addWidget(symbol, 0, Qt::AlignVCenter);
    QLabel* ueberschrift = VeylStyle::label(titel, "titleLarge", dialog);
    ueberschrift->setObjectName(QStringLiteral("titel"));
    ueberschrift->setWordWrap(true);
    kopf->addWidget(ueberschrift, 1);
    spalte->addLayout(kopf);
    auto* inhalt = new QVBoxLayout;
    inhalt->setSpacing(inhaltAbstand);
    spalte->addLayout(inhalt, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    knoepfe->addStretch(1);
    spalte->addLayout(knoepfe);
    return {dialog, inhalt, knoepfe, symbol};
}

QCoro::Task<int> dialogAntwort(QDialog* roh)
{
    QPointer<QDialog> dialog = roh;
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return int(QDialog::Rejected);
    const int antwort = dialog->result();
    dialog->deleteLater();
    co_return antwort;
}

// --- RidData ------------------------------------------------------------------

RidData RidData::fromMap(const VeylMap& map)
{
    RidData eintrag;
    eintrag.unNummer = wdAlsText(map.value(QStringLiteral("UnNummer"))).value_or(QStringLiteral("0"));
    eintrag.unNummer = eintrag.unNummer.rightJustified(4, QLatin1Char('0'));
    eintrag.benennung = wdAlsText(map.value(QStringLiteral("Benennung"))).value_or(QStringLiteral("Unbekannt"));
    eintrag.gefahrzettel = wdAlsText(map.value(QStringLiteral("Gefahrzettel")));
    return eintrag;
}

QString RidData::verketteteAusgabe() const
{
    QString text = QStringLiteral("UN ") + unNummer;
    if (gefahrzettel && !gefahrzettel->isEmpty())
        text += QStringLiteral(", Gef ") + *gefahrzettel;
    return text;
}

// --- Station by hand ------------------------------------------------------------

BahnhofVonHandDialog::BahnhofVonHandDialog(QString suchtext, QWidget* parent)
    : QDialog(parent), m_suchtext(std::move(suchtext))
{
    setObjectName(QStringLiteral("bahnhofVonHand"));
    const QString titel = wdText("Betriebsstelle manuell erfassen");
    setWindowTitle(titel);
    setMinimumWidth(380);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 20, 24, 16);
    spalte->setSpacing(12);
    spalte->addWidget(VeylStyle::label(titel, "titleLarge", this));
    QLabel* hinweis = VeylStyle::label(
        wdText("Dieser Bahnhof wurde nicht in der Datenbank gefunden. Bitte geben Sie die Details manuell ein."),
        "bodySmall", this);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setWordWrap(true);
    VeylStyle::setTone(hinweis, "muted");
    spalte->addWidget(hinweis);

    spalte->addWidget(VeylStyle::label(wdText("Langbezeichnung (Name)"), "labelMedium", this));
    m_lang = new QLineEdit(m_suchtext, this);
    m_lang->setObjectName(QStringLiteral("lang"));
    spalte->addWidget(m_lang);
    m_langFehler = VeylStyle::label(wdText("Pflichtfeld"), "bodySmall", this);
    m_langFehler->setObjectName(QStringLiteral("langFehler"));
    VeylStyle::setTone(m_langFehler, "danger");
    m_langFehler->hide();
    spalte->addWidget(m_langFehler);

    spalte->addWidget(VeylStyle::label(wdText("Kurzbezeichnung (DS100)"), "labelMedium", this));
    m_kurz = new QLineEdit(this);
    m_kurz->setObjectName(QStringLiteral("kurz"));
    m_kurz->setPlaceholderText(wdText("z.B. HH"));
    m_kurz->setInputMethodHints(Qt::ImhUppercaseOnly);
    spalte->addWidget(m_kurz);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_abbrechen = VeylStyle::textButton(wdText("Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("abbrechen"));
    m_abbrechen->setAutoDefault(false);
    connect(m_abbrechen, &QAbstractButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(m_abbrechen);
    m_uebernehmen = VeylStyle::filledButton(wdText("Übernehmen"), this);
    m_uebernehmen->setObjectName(QStringLiteral("uebernehmen"));
    m_uebernehmen->setDefault(true);
    connect(m_uebernehmen, &QAbstractButton::clicked, this, &BahnhofVonHandDialog::uebernehmenGedrueckt);
    knoepfe->addWidget(m_uebernehmen);
    spalte->addLayout(knoepfe);
}

void BahnhofVonHandDialog::uebernehmenGedrueckt()
{
    // Checked only now: no complaint while the user is still typing.
    const QString lang = m_lang->text().trimmed();
    m_langFehler->setVisible(lang.isEmpty());
    if (lang.isEmpty())
        return;
    VeylMap bahnhof;
    bahnhof.insert(QStringLiteral("A"), lang);
    bahnhof.insert(QStringLiteral("B"), m_kurz->text().trimmed().toUpper());
    m_ergebnis = std::move(bahnhof);
    accept();
}

// --- Rules ----------------------------------------------------------------------

bool WagenlisteDialoge::bahnhofPasst(const VeylMap& bahnhof, const QString& suche)
{
    const QString q = compat::genericSearchKey(suche);
    if (q.isEmpty())
        return false;
    const auto passt = [&q](const VeylValue& wert) {
        return compat::genericSearchKey(wdAlsText(wert).value_or(QString())).contains(q);
    };
    return passt(bahnhof.value(QStringLiteral("A"))) || passt(bahnhof.value(QStringLiteral("B")));
}

bool WagenlisteDialoge::ridPasst(const RidData& eintrag, const QString& suche)
{
    const QString q = suche.toLower();
    return eintrag.unNummer.contains(q) || eintrag.benennung.toLower().contains(q)
        || (eintrag.gefahrzettel && eintrag.gefahrzettel->toLower().contains(q));
}

std::optional<QString> WagenlisteDialoge::ridAusEingabe(const QString& text)
{
    const QString eingabe = text.trimmed();
    if (eingabe.isEmpty())
        return std::nullopt;
    const bool nurZiffern =
        std::all_of(eingabe.cbegin(), eingabe.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (nurZiffern)
        return RidData{eingabe, wdText("Manuelle Eingabe"), std::nullopt}.verketteteAusgabe();
    return eingabe;
}

QString WagenlisteDialoge::umstellgewichtNamen(const QList<int>& positionen, const QList<VeylMap>& wagen)
{
    QStringList namen;
    for (int i = 0; i < std::min<qsizetype>(3, positionen.size()); ++i) {
        const int position = positionen.at(i);
        const std::optional<QString> nummer = position >= 0 && position < wagen.size()
            ? wdAlsText(wagen.at(position).value(QStringLiteral("Wagennummer")))
            : std::nullopt;
        namen << nummer.value_or(QStringLiteral("Pos. ") + QString::number(position + 1));
    }
    if (positionen.size() > 3)
        namen << wdText("…");
    return namen.join(QStringLiteral(", "));
}

QString WagenlisteDialoge::umstellgewichtText(const QList<int>& positionen, const QList<VeylMap>& wagen)
{
    return wdText("Bei ") + QString::number(positionen.size()) + wdText(" Wagen fehlt das Umstellgewicht (")
        + umstellgewichtNamen(positionen, wagen)
        + wdText(").\n\nGerechnet wird vorsichtig mit „leer“ - das Bremsgewicht ist dadurch eher zu niedrig. "
                 "Bitte den Lastwechsel nachtragen.");
}

QStringList WagenlisteDialoge::ohneUmstellgewichtBefunde(const QStringList& befunde)
{
    QStringList rest;
    for (const QString& befund : befunde)
        if (!befund.contains(kUmstellgewichtFehltAnWagen))
            rest << befund;
    return rest;
}

// --- Pickers ----------------------------------------------------------------------

QCoro::Task<std::optional<VeylMap>> WagenlisteDialoge::bahnhof(QPointer<QWidget> context, QList<VeylMap> bahnhoefe,
                                                               bool bestimmung, QString titel,
                                                               compat::SearchHistoryService* verlauf,
                                                               EigenerBahnhof eigenerBahnhof, QString sinnbild)
{
    compat::GenericSearchConfig<VeylMap> config;
    config.title = titel;
    config.hintText = wdText("Name oder DS100 Kürzel...");
    config.items = std::move(bahnhoefe);
    config.historyKey =
        bestimmung ? QStringLiteral("history_bestimmungsbahnhof") : QStringLiteral("history_versandbahnhof");
    config.searchHistoryService = verlauf;
    config.filter = [](const VeylMap& bahnhof, const QString& suche) { return bahnhofPasst(bahnhof, suche); };
    config.itemBuilder = [sinnbild](QWidget* parent, const VeylMap& bahnhof) {
        return wdBahnhofZeile(parent, bahnhof, sinnbild);
    };
    config.itemLabel = [](const VeylMap& bahnhof) {
        return wdAlsText(bahnhof.value(QStringLiteral("B"))).value_or(QString());
    };
    config.noResultsText = kWdKeineErgebnisse;
    config.emptyHistoryText = kWdKeinVerlauf;
    // The text of a new entry is kept as typed; the dialog closes without a station.
    const auto behalten = std::make_shared<std::optional<QString>>();
    const auto panel = std::make_shared<QPointer<compat::GenericSearchPanel>>();
    if (eigenerBahnhof)
        config.onAddNew = [behalten, panel](const QString& text) {
            *behalten = text;
            if (*panel)
                (*panel)->finish(-1);
        };
    auto* dialog = new compat::GenericSearchDialog<VeylMap>(std::move(config));
    *panel = dialog;
    std::optional<VeylMap> gewaehlt = co_await compat::showGenericSearchDialog(context.data(), dialog);
    if (gewaehlt)
        co_return gewaehlt;
    if (*behalten && eigenerBahnhof && context)
        co_return co_await eigenerBahnhof(**behalten);
    co_return std::nullopt;
}

QCoro::Task<std::optional<VeylMap>> WagenlisteDialoge::bahnhofVonHand(QPointer<QWidget> context, QString suchtext)
{
    QPointer<BahnhofVonHandDialog> dialog =
        new BahnhofVonHandDialog(std::move(suchtext), context ? context->window() : nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<VeylMap> ergebnis = dialog->ergebnis();
    dialog->deleteLater();
    co_return ergebnis;
}

QCoro::Task<std::optional<QString>> WagenlisteDialoge::rid(QPointer<QWidget> context, QList<VeylMap> eintraege,
                                                           compat::SearchHistoryService* verlauf)
{
    QList<RidData> stoffe;
    stoffe.reserve(eintraege.size());
    for (const VeylMap& eintrag : eintraege)
        stoffe << RidData::fromMap(eintrag);

    compat::GenericSearchConfig<RidData> config;
    config.title = wdText("RID-Stoff für alle Wagen auswählen");
    config.hintText = wdText("UN-Nummer, Stoff oder Gefahrzettel...");
    config.items = std::move(stoffe);
    config.historyKey = QStringLiteral("history_rid_header");
    config.searchHistoryService = verlauf;
    config.filter = [](const RidData& eintrag, const QString& suche) { return ridPasst(eintrag, suche); };
    config.itemBuilder = [](QWidget* parent, const RidData& eintrag) { return wdRidZeile(parent, eintrag); };
    config.itemLabel = [](const RidData& eintrag) { return eintrag.unNummer; };
    config.noResultsText = kWdKeineErgebnisse;
    config.emptyHistoryText = kWdKeinVerlauf;
    const auto behalten = std::make_shared<std::optional<QString>>();
    const auto panel = std::make_shared<QPointer<compat::GenericSearchPanel>>();
    config.onAddNew = [behalten, panel](const QString& text) {
        *behalten = text.trimmed();
        if (*panel)
            (*panel)->finish(-1);
    };
    auto* dialog = new compat::GenericSearchDialog<RidData>(std::move(config));
    *panel = dialog;
    const std::optional<RidData> gewaehlt = co_await compat::showGenericSearchDialog(context.data(), dialog);
    if (gewaehlt)
        co_return gewaehlt->verketteteAusgabe();
    if (*behalten)
        co_return ridAusEingabe(**behalten);
    co_return std::nullopt;
}

// --- Report and questions -----------------------------------------------------------

QCoro::Task<void> WagenlisteDialoge::pruefbericht(QPointer<QWidget> context, QStringList befunde, QString titel)
{
    DialogGerippe g = dialogGerippe(context, QStringLiteral("pruefbericht"), QStringLiteral("warning_amber"), titel);
    wdBefundListe(g, wdText("Folgende Auffälligkeiten wurden gefunden:"), befunde);
    QPushButton* verstanden = VeylStyle::filledButton(wdText("Verstanden"), g.dialog);
    verstanden->setObjectName(QStringLiteral("verstanden"));
    QObject::connect(verstanden, &QAbstractButton::clicked, g.dialog, &QDialog::accept);
    g.knoepfe->addWidget(verstanden);
    co_await dialogAntwort(g.dialog);
}

QCoro::Task<bool> WagenlisteDialoge::vorAusgabe(QPointer<QWidget> context, Pruefung pruefen, QList<int> positionen,
                                                WagenOeffnen wagenOeffnen, QList<VeylMap> wagen, QString verb)
{
    const bool ohneUmstellgewicht = co_await weiterOhneUmstellgewicht(context, std::move(positionen),
                                                                      std::move(wagenOeffnen), std::move(wagen),
                                                                      std::move(verb));
    if (!ohneUmstellgewicht || !context)
        co_return false;
    // The missing change-over weights were asked about already.
    const QStringList rest = ohneUmstellgewichtBefunde(pruefen ? pruefen() : QStringList());
    co_return co_await trotzBefundenWeiter(context, rest);
}

QCoro::Task<bool> WagenlisteDialoge::weiterOhneUmstellgewicht(QPointer<QWidget> context, QList<int> positionen,
                                                              WagenOeffnen wagenOeffnen, QList<VeylMap> wagen,
                                                              QString verb)
{
    if (positionen.isEmpty())
        co_return true;
    DialogGerippe g = dialogGerippe(context, QStringLiteral("umstellgewichtFrage"), QStringLiteral("scale"),
                        wdText("Umstellgewicht fehlt"));
    QLabel* text = VeylStyle::label(umstellgewichtText(positionen, wagen), "bodyMedium", g.dialog);
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    // A wrapped text gets the height it needs at the dialog's width.
    constexpr int kTextBreite = 480;
    text->ensurePolished();
    text->setFixedWidth(kTextBreite);
    text->setMinimumHeight(text->heightForWidth(kTextBreite));
    g.inhalt->addWidget(text);
    QPushButton* nachtragenKnopf = VeylStyle::textButton(wdText("Lastwechsel nachtragen"), g.dialog);
    nachtragenKnopf->setObjectName(QStringLiteral("nachtragen"));
    QObject::connect(nachtragenKnopf, &QAbstractButton::clicked, g.dialog,
                     [d = g.dialog] { d->done(kWdNachtragen); });
    QPushButton* abbrechen = VeylStyle::textButton(wdText("Abbrechen"), g.dialog);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    QObject::connect(abbrechen, &QAbstractButton::clicked, g.dialog, &QDialog::reject);
    QPushButton* trotzdem = VeylStyle::filledButton(wdText("Trotzdem ") + verb, g.dialog);
    trotzdem->setObjectName(QStringLiteral("weiter"));
    QObject::connect(trotzdem, &QAbstractButton::clicked, g.dialog, [d = g.dialog] { d->done(kWdWeiter); });
    for (QPushButton* knopf : {nachtragenKnopf, abbrechen, trotzdem}) {
        knopf->setAutoDefault(false);
        g.knoepfe->addWidget(knopf);
    }

    const int antwort = co_await dialogAntwort(g.dialog);
    if (!context)
        co_return false;
    if (antwort == kWdNachtragen) {
        if (wagenOeffnen)
            co_await wagenOeffnen(positionen.first());
        co_return false;
    }
    co_return antwort == kWdWeiter;
}

QCoro::Task<bool> WagenlisteDialoge::trotzBefundenWeiter(QPointer<QWidget> context, QStringList befunde)
{
    const QStringList befundeOhneHinweise = WagonValidatorService::nurBefunde(befunde);
    if (befundeOhneHinweise.isEmpty())
        co_return true;
    DialogGerippe g = dialogGerippe(context, QStringLiteral("befundeFrage"), QStringLiteral("warning_amber"),
                        wdText("Zug hat Auffälligkeiten"));
    wdBefundListe(g, wdText("Bitte vor dem Versenden/Exportieren prüfen:"), befundeOhneHinweise);
    QPushButton* abbrechen = VeylStyle::textButton(wdText("Abbrechen"), g.dialog);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    QObject::connect(abbrechen, &QAbstractButton::clicked, g.dialog, &QDialog::reject);
    QPushButton* fortfahren = VeylStyle::filledButton(wdText("Trotzdem fortfahren"), g.dialog);
    fortfahren->setObjectName(QStringLiteral("fortfahren"));
    QObject::connect(fortfahren, &QAbstractButton::clicked, g.dialog, &QDialog::accept);
    for (QPushButton* knopf : {abbrechen, fortfahren}) {
        knopf->setAutoDefault(false);
        g.knoepfe->addWidget(knopf);
    }
    co_return co_await dialogAntwort(g.dialog) == QDialog::Accepted;
}

} // namespace veyl::legacy::wagon_list_pro
