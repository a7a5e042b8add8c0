#include "zugteile_zusammenfuegen.h"

#include "sortierbare_liste.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_navigation.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "home/frame/veyl_navigator.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <QCoroSignal>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString zfText(const char* text)
{
    return QString::fromUtf8(text);
}

QString zfNummer(const VeylMap& wagen)
{
    return wagen.value(u"Wagennummer").textForm().value_or(QStringLiteral("?"));
}

const void* zfSchluessel(const TrainPart& teil)
{
    return reinterpret_cast<const void*>(teil.zeile);
}

} // namespace

// --- The parts and the merge ----------------------------------------------------------

QString TrainPart::firstWagon() const
{
    return wagen.isEmpty() ? zfText("Leer") : zfNummer(wagen.first());
}

QString TrainPart::lastWagon() const
{
    return wagen.isEmpty() ? zfText("Leer") : zfNummer(wagen.last());
}

ZugteileZusammenfuegen::ZugteileZusammenfuegen(QList<VeylMap> eingaben) : m_eingaben(std::move(eingaben))
{
    quintptr zeile = 0;
    for (const VeylMap& eingabe : m_eingaben) {
        TrainPart teil;
        teil.id = eingabe.value(u"id").toText();
        const VeylValue& nummer = eingabe.value(u"zugnummer");
        teil.zugnummer = nummer.isNull() ? zfText("Unbekannt") : nummer.textForm().value_or(QString());
        const VeylValue& wagen = eingabe.value(u"lightWagonList");
        if (wagen.isList())
            for (const VeylValue& w : wagen.toList())
                if (w.isMap())
                    teil.wagen.append(w.toMap());
        teil.zeile = ++zeile;
        m_teile.append(teil);
    }
}

int ZugteileZusammenfuegen::gesamt() const
{
    int summe = 0;
    for (const TrainPart& teil : m_teile)
        summe += int(teil.wagen.size());
    return summe;
}

QString ZugteileZusammenfuegen::zaehler() const
{
    return QStringLiteral("%1 / %2 Wagen").arg(gesamt()).arg(kMaxWagen);
}

void ZugteileZusammenfuegen::umordnen(int alt, int neu)
{
    if (alt < 0 || alt >= m_teile.size())
        return;
    if (alt < neu)
        --neu;
    neu = std::clamp(neu, 0, int(m_teile.size()) - 1);
    m_teile.move(alt, neu);
}

ZugteileZusammenfuegen::Ergebnis ZugteileZusammenfuegen::zusammenfuegen() const
{
    Ergebnis e;
    VeylList wagen;
    VeylMap cache;
    QStringList bemerkung;
    QSet<QString> gesehen;
    for (const TrainPart& teil : m_teile) {
        bemerkung << zfText("Teil von Zug ") + teil.zugnummer;
        for (const VeylMap& w : teil.wagen) {
            const QString roh = w.value(u"Wagennummer_RAW_11_DIGIT").textForm().value_or(QString());
            if (!roh.isEmpty()) {
                if (gesehen.contains(roh)) {
                    const QString nummer = w.value(u"Wagennummer").textForm().value_or(roh);
                    if (!e.doppelte.contains(nummer))
                        e.doppelte.append(nummer);
                }
                gesehen.insert(roh);
            }
            wagen.push_back(VeylValue(w));
        }
        for (const VeylMap& eingabe : m_eingaben) {
            if (eingabe.value(u"id").toText() != teil.id)
                continue;
            const VeylValue& teilCache = eingabe.value(u"cachedWagonDataForBraking");
            if (teilCache.isMap())
                for (const QString& schluessel : teilCache.toMap().keys())
                    cache.insert(schluessel, teilCache.toMap().value(schluessel));
            break;
        }
    }
    e.dokument.insert(QStringLiteral("zugnummer"), VeylValue(QString()));
    e.dokument.insert(QStringLiteral("lightWagonList"), VeylValue(wagen));
    e.dokument.insert(QStringLiteral("cachedWagonDataForBraking"), VeylValue(cache));
    e.dokument.insert(QStringLiteral("bemerkung"), VeylValue(bemerkung.join(QStringLiteral(" + "))));
    e.dokument.insert(QStringLiteral("versandBhfHeader"), VeylValue(QString()));
    e.dokument.insert(QStringLiteral("bestimmungBhfHeader"), VeylValue(QString()));
    e.dokument.insert(QStringLiteral("bremsstellung"), VeylValue(QStringLiteral("P")));
    return e;
}

// --- Pages with a result -----------------------------------------------------------------

namespace {

// Carries a page's result to the coroutine that waits for it; owned by that
// coroutine, so it outlives the page.
class ZfErgebnis : public home::VeylCloseRelay {
public:
    QVariant wert;
};

} // namespace

void seiteBeenden(QWidget* seite, const QVariant& ergebnis)
{
    if (!seite)
        return;
    seite->setProperty("ergebnis", ergebnis);
    QPointer<QObject> empfaenger = seite->property("zfErgebnis").value<QObject*>();
    if (empfaenger)
        static_cast<ZfErgebnis*>(empfaenger.data())->wert = ergebnis;
    VeylNavigator* navigator = VeylNavigator::of(seite);
    QWidget* fenster = seite->window();
    if (navigator && navigator->isCurrent(VeylNavigator::routeOf(seite)))
        navigator->pop();
    else if (fenster && fenster != seite && qobject_cast<QDialog*>(fenster))
        fenster->close();
    else
        // A page shown on its own: its owner decides when it goes.
        seite->close();
    // The waiting side hears of the result at once, not only once the page
    // is deleted.
    if (empfaenger)
        static_cast<ZfErgebnis*>(empfaenger.data())->fire();
}

QCoro::Task<QVariant> seiteMitErgebnis(QPointer<QWidget> kontext, QPointer<QWidget> seite, QString titel)
{
    auto ergebnis = std::make_unique<ZfErgebnis>();
    if (!seite)
        co_return QVariant();
    seite->setProperty("zfErgebnis", QVariant::fromValue(static_cast<QObject*>(ergebnis.get())));
    VeylNavigator* navigator = kontext ? VeylNavigator::of(kontext) : nullptr;
    if (navigator) {
        navigator->push(seite);
    } else {
        QWidget* fenster = kontext ? VeylContext::appWindow(kontext) : nullptr;
        auto* dialog = new QDialog(fenster ? fenster : kontext.data());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(titel);
        auto* spalte = new QVBoxLayout(dialog);
        spalte->setContentsMargins(0, 0, 0, 0);
        seite->setParent(dialog);
        spalte->addWidget(seite, 1);
        if (fenster)
            dialog->resize(fenster->size());
        dialog->open();
    }
    QObject::connect(seite.data(), &QObject::destroyed, ergebnis.get(), &home::VeylCloseRelay::fire);
    co_await qCoro(ergebnis.get(), &home::VeylCloseRelay::fired);
    co_return QVariant(ergebnis->wert);
}

// --- Dialogs ----------------------------------------------------------------------------

namespace {

struct ZfDialog {
    QDialog* dialog;
    QVBoxLayout* inhalt;
    QDialogButtonBox* knoepfe;
};

ZfDialog zfDialog(QWidget* kontext, const QString& titel, const QString& name)
{
    auto* dialog = new QDialog(kontext ? kontext->window() : nullptr);
    dialog->setObjectName(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(titel);
    auto* lage = new QVBoxLayout(dialog);
    auto* inhalt = new QVBoxLayout;
    lage->addLayout(inhalt);
    auto* knoepfe = new QDialogButtonBox(dialog);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    lage->addWidget(knoepfe);
    return {dialog, inhalt, knoepfe};
}

QCoro::Task<bool> zfWarten(QDialog* dialog)
{
    auto angenommen = std::make_shared<bool>(false);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [angenommen](int ergebnis) { *angenommen = ergebnis == QDialog::Accepted; });
    dialog->open();
    co_await home::veylUntilClosed(dialog, &QDialog::finished);
    co_return bool(*angenommen);
}

} // namespace

QCoro::Task<void> zusammenfuegenLimitZeigen(QPointer<QWidget> kontext, int gesamt)
{
    const ZfDialog d = zfDialog(kontext, zfText("Limit überschritten"), QStringLiteral("limitDialog"));
    auto* kopf = new QHBoxLayout;
    auto* warnung = new VeylIconView(QStringLiteral("warning"), 24, d.dialog);
    warnung->setColor(QColor(0xC6, 0x28, 0x28));
    kopf->addWidget(warnung);
    auto* titel = new QLabel(zfText("Limit überschritten"), d.dialog);
    titel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    kopf->addWidget(titel, 1);
    d.inhalt->addLayout(kopf);
    auto* text = new QLabel(zfText("Die zusammengefügte Liste würde ") + QString::number(gesamt)
                                + zfText(" Wagen enthalten.\n\nUm Fehler und Abstürze zu vermeiden, können maximal "
                                         "50 Wagen zusammengefügt werden."),
                            d.dialog);
    text->setObjectName(QStringLiteral("limitText"));
    text->setWordWrap(true);
    d.inhalt->addWidget(text);
    QPushButton* verstanden = d.knoepfe->addButton(zfText("Verstanden"), QDialogButtonBox::AcceptRole);
    verstanden->setStyleSheet(QStringLiteral("background: #C62828; color: white;"));
    co_await zfWarten(d.dialog);
}

QCoro::Task<bool> zusammenfuegenDoppelteFragen(QPointer<QWidget> kontext, QStringList doppelte)
{
    const ZfDialog d = zfDialog(kontext, zfText("Doppelte Wagen gefunden"), QStringLiteral("doppelteDialog"));
    auto* rollen = new QScrollArea(d.dialog);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget(rollen);
    auto* spalte = new QVBoxLayout(inhalt);
    auto* einleitung =
        new QLabel(zfText("Die folgenden Wagen sind mehrfach in der neuen Zusammenstellung vorhanden:"), inhalt);
    einleitung->setWordWrap(true);
    spalte->addWidget(einleitung);
    for (const QString& nummer : doppelte) {
        auto* zeile = new QLabel(QStringLiteral("- ") + nummer, inhalt);
        zeile->setStyleSheet(QStringLiteral("font-weight: bold;"));
        spalte->addWidget(zeile);
    }
    spalte->addWidget(new QLabel(zfText("Möchten Sie die Listen trotzdem zusammenfügen?"), inhalt));
    rollen->setWidget(inhalt);
    d.inhalt->addWidget(rollen);
    d.knoepfe->addButton(zfText("Abbrechen"), QDialogButtonBox::RejectRole);
    d.knoepfe->addButton(zfText("Trotzdem zusammenfügen"), QDialogButtonBox::AcceptRole);
    co_return co_await zfWarten(d.dialog);
}

// --- The page ----------------------------------------------------------------------------

MergeWagonListsPage::MergeWagonListsPage(QList<VeylMap> lists, QWidget* parent)
    : QWidget(parent), m_zustand(std::move(lists))
{
    setObjectName(QStringLiteral("zugteileZusammenfuegen"));
    m_dialoge.limit = zusammenfuegenLimitZeigen;
    m_dialoge.doppelte = zusammenfuegenDoppelteFragen;

    auto* lage = new QVBoxLayout(this);
    lage->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new VeylAppBar(zfText("Zugteile zusammenfügen"), this);
    auto* zurueck = new VeylIconButton(QStringLiteral("arrow_back"), zfText("Zurück"), leiste);
    zurueck->setObjectName(QStringLiteral("zurueck"));
    connect(zurueck, &QAbstractButton::clicked, this, [this] { seiteBeenden(this, QVariant()); });
    leiste->setLeading(zurueck);
    lage->addWidget(leiste);

    auto* koerper = new QVBoxLayout;
    koerper->setContentsMargins(12, 8, 12, 12);
    lage->addLayout(koerper, 1);
    auto* kopf = new QHBoxLayout;
    auto* hinweis = new QLabel(zfText("Reihenfolge per Drag & Drop ändern."), this);
    hinweis->setWordWrap(true);
    kopf->addWidget(hinweis, 1);
    m_zaehler = new QLabel(this);
    m_zaehler->setObjectName(QStringLiteral("zaehler"));
    kopf->addWidget(m_zaehler);
    koerper->addLayout(kopf);

    m_liste = new SortierbareListe(
        [](SortierbareListe::Schluessel) -> QWidget* {
            auto* karte = new QFrame;
            karte->setObjectName(QStringLiteral("zugteil"));
            karte->setFrameShape(QFrame::StyledPanel);
            auto* zeile = new QHBoxLayout(karte);
            zeile->addWidget(new ZiehGriff(karte));
            auto* texte = new QVBoxLayout;
            for (const char* name : {"teilTitel", "teilAnzahl", "teilErster", "teilLetzter"}) {
                auto* label = new QLabel(karte);
                label->setObjectName(QString::fromUtf8(name));
                texte->addWidget(label);
            }
            zeile->addLayout(texte, 1);
            auto* platz = new QLabel(karte);
            platz->setObjectName(QStringLiteral("teilPlatz"));
            platz->setStyleSheet(QStringLiteral("color: grey; font-size: 28px;"));
            zeile->addWidget(platz);
            return karte;
        },
        [this](SortierbareListe::Schluessel schluessel, QWidget* karte, int platz) {
            for (const TrainPart& teil : m_zustand.teile()) {
                if (zfSchluessel(teil) != schluessel)
                    continue;
                const auto setze = [karte](const char* name, const QString& text) {
                    if (auto* label = karte->findChild<QLabel*>(QString::fromUtf8(name)))
                        label->setText(text);
                };
                setze("teilTitel", zfText("<b>Zugteil von Zug ") + teil.zugnummer.toHtmlEscaped() + zfText("</b>"));
                setze("teilAnzahl", QString::number(teil.wagen.size()) + zfText(" Wagen"));
                setze("teilErster", zfText("Erster Wagen: ") + teil.firstWagon());
                setze("teilLetzter", zfText("Letzter Wagen: ") + teil.lastWagon());
                setze("teilPlatz", QString::number(platz + 1));
            }
        },
        this);
    m_liste->setAbstand(6);
    connect(m_liste, &SortierbareListe::verschoben, this, &MergeWagonListsPage::verschoben);
    koerper->addWidget(m_liste, 2);

    m_vorschau = new QWidget(this);
    m_vorschau->setObjectName(QStringLiteral("kuppelVorschau"));
    m_vorschauLage = new QVBoxLayout(m_vorschau);
    m_vorschauLage->setContentsMargins(0, 0, 0, 0);
    auto* vorschauRollen = new QScrollArea(this);
    vorschauRollen->setWidgetResizable(true);
    vorschauRollen->setFrameShape(QFrame::NoFrame);
    vorschauRollen->setWidget(m_vorschau);
    koerper->addWidget(vorschauRollen, 1);

    m_erstellen = new QPushButton(zfText("Neue Liste erstellen"), this);
    m_erstellen->setObjectName(QStringLiteral("erstellen"));
    connect(m_erstellen, &QPushButton::clicked, this, [this] {
        detach(mergeAndPop(), this, QStringLiteral("Zugteile zusammenfügen"));
    });
    koerper->addWidget(m_erstellen);
    aktualisieren();
}

MergeWagonListsPage::~MergeWagonListsPage() = default;

void MergeWagonListsPage::verschoben(int alt, int ziel)
{
    // The handle list counts the final place; the move counts it before the
    // part was taken out.
    m_zustand.umordnen(alt, ziel > alt ? ziel + 1 : ziel);
    aktualisieren();
}

void MergeWagonListsPage::aktualisieren()
{
    const bool zuViele = m_zustand.ueberLimit();
    m_zaehler->setText(m_zustand.zaehler());
    m_zaehler->setProperty("ueberLimit", zuViele);
    m_zaehler->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 8px;"
                                            " padding: 2px 8px; font-weight: bold; }")
                                 .arg(zuViele ? QStringLiteral("#C62828") : QStringLiteral("#2E7D32")));
    m_erstellen->setStyleSheet(zuViele ? QStringLiteral("QPushButton { background: grey; color: white; }")
                                       : QString());

    QList<SortierbareListe::Schluessel> schluessel;
    for (const TrainPart& teil : m_zustand.teile())
        schluessel.append(zfSchluessel(teil));
    m_liste->setzen(schluessel);

    while (QLayoutItem* alt = m_vorschauLage->takeAt(0)) {
        if (QWidget* w = alt->widget())
            w->deleteLater();
        delete alt;
    }
    const QList<TrainPart>& teile = m_zustand.teile();
    if (teile.size() < 2) {
        m_vorschau->hide();
        return;
    }
    m_vorschau->show();
    auto* linie = new QFrame(m_vorschau);
    linie->setFrameShape(QFrame::HLine);
    m_vorschauLage->addWidget(linie);
    auto* ueberschrift = new QLabel(zfText("Kuppelstellen-Vorschau:"), m_vorschau);
    ueberschrift->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_vorschauLage->addWidget(ueberschrift);
    for (int i = 0; i + 1 < teile.size(); ++i) {
        auto* zeile = new QWidget(m_vorschau);
        zeile->setObjectName(QStringLiteral("kuppelstelle"));
        auto* lage = new QHBoxLayout(zeile);
        lage->setContentsMargins(0, 2, 0, 2);
        auto* links = new QVBoxLayout;
        links->addWidget(new QLabel(zfText("Schluss Teil %1:").arg(i + 1), zeile), 0, Qt::AlignRight);
        auto* schluss = new QLabel(zfText("← ") + teile[i].lastWagon(), zeile);
        schluss->setObjectName(QStringLiteral("schluss"));
        schluss->setStyleSheet(QStringLiteral("border: 1px solid palette(mid); border-radius: 6px; padding: 2px 6px;"));
        links->addWidget(schluss, 0, Qt::AlignRight);
        lage->addLayout(links, 1);
        lage->addWidget(new VeylIconView(QStringLiteral("link"), 20, zeile));
        auto* rechts = new QVBoxLayout;
        rechts->addWidget(new QLabel(zfText("Spitze Teil %1:").arg(i + 2), zeile), 0, Qt::AlignLeft);
        auto* spitze = new QLabel(teile[i + 1].firstWagon() + zfText(" →"), zeile);
        spitze->setObjectName(QStringLiteral("spitze"));
        spitze->setStyleSheet(QStringLiteral("border: 1px solid palette(mid); border-radius: 6px; padding: 2px 6px;"));
        rechts->addWidget(spitze, 0, Qt::AlignLeft);
        lage->addLayout(rechts, 1);
        m_vorschauLage->addWidget(zeile);
    }
}

QCoro::Task<void> MergeWagonListsPage::mergeAndPop()
{
    QPointer<MergeWagonListsPage> self(this);
    if (m_zustand.ueberLimit()) {
        const int gesamt = m_zustand.gesamt();
        QCoro::Task<void> limit = m_dialoge.limit(QPointer<QWidget>(this), gesamt);
        co_await std::move(limit);
        co_return;
    }
    ZugteileZusammenfuegen::Ergebnis ergebnis = m_zustand.zusammenfuegen();
    if (!ergebnis.doppelte.isEmpty()) {
        QCoro::Task<bool> frage = m_dialoge.doppelte(QPointer<QWidget>(this), ergebnis.doppelte);
        const bool trotzdem = co_await std::move(frage);
        if (!trotzdem || !self)
            co_return;
    }
    emit zusammengefuegt(ergebnis.dokument);
    seiteBeenden(this, QVariant::fromValue(ergebnis.dokument));
}

} // namespace veyl::legacy::wagon_list_pro
