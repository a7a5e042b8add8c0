#include "timeline_schichtdetail.h"

#include "planer_stand_regeln.h"
#include "timeline_dienst_balken.h"
#include "timeline_schichtdetail_regeln.h"
#include "train_edit_dialog.h"

#include "async/veyl_detach.h"
#include "async/veyl_stream_first.h"
#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "errors/failure_text.h"
#include "legacy/compat/ablage_anzeige.h"
#include "legacy/compat/app_user.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/document_snapshot.h"
#include "legacy/compat/proof_form.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/verwaltung_seiten.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "tokens/veyl_icons.h"

#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::veyl_commander {

using dispatch::TrainRun;
using dispatch::TrainRunRange;
using personnel_file::TrainDriver;

namespace {

constexpr std::chrono::seconds kSdAbfrageLimit{20};
const char* const kSdHintergrund = "#1C232B";
const char* const kSdBlauAkzent = "#448AFF";
const char* const kSdOrangeAkzent = "#FFAB40";
const char* const kSdOrange = "#FF9800";
const char* const kSdAktion = "#63D2E2";
const char* const kSdGruen = "#4CAF50";

const QString kSdLadeFehler = QStringLiteral("Die geplanten Zugfahrten ließen sich nicht laden.");
const QString kSdOeffnenTipp = QStringLiteral("Geplante Zugfahrt im Veyl-Commander öffnen und bearbeiten");
const QString kSdUebernehmenTipp =
    QStringLiteral("Nur vom Fahrer gemeldet: als Zugfahrt im Veyl-Commander anlegen. Das Fenster ist vorbelegt - "
                   "gespeichert wird erst mit „Speichern“.");

QString sdText(const VeylMap& karte, QStringView schluessel)
{
    const VeylValue* wert = karte.find(schluessel);
    if (!wert || wert->isNull())
        return QString();
    if (wert->isText())
        return wert->toText();
    if (wert->isInt())
        return QString::number(wert->toInt());
    if (wert->isDouble())
        return QString::number(wert->toDouble());
    return QString();
}

bool sdHat(const VeylMap& karte, QStringView schluessel)
{
    const VeylValue* wert = karte.find(schluessel);
    return wert && !wert->isNull();
}

QList<VeylMap> sdKarten(const VeylMap& karte, QStringView schluessel)
{
    QList<VeylMap> liste;
    const VeylValue* wert = karte.find(schluessel);
    if (!wert || !wert->isList())
        return liste;
    for (const VeylValue& eintrag : wert->toList())
        if (eintrag.isMap())
            liste.append(eintrag.toMap());
    return liste;
}

bool sdListeLeer(const VeylMap& karte, QStringView schluessel)
{
    const VeylValue* wert = karte.find(schluessel);
    return !wert || !wert->isList() || wert->toList().empty();
}

QLabel* sdLabel(const QString& text, const QString& stil, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(stil);
    return label;
}

// A section title: upper-cased, blue accent, small and spaced.
QLabel* sdAbschnitt(const QString& text, QWidget* parent)
{
    auto* label = sdLabel(text.toUpper(),
                          QStringLiteral("color:%1;font-size:10px;font-weight:bold;letter-spacing:1.1px;"
                                         "margin-top:14px;")
                              .arg(QLatin1String(kSdBlauAkzent)),
                          parent);
    label->setObjectName(QStringLiteral("abschnitt"));
    return label;
}

// A bold muted label, 8 px, and the value.
QWidget* sdZeile(const QString& titel, const QString& wert, QWidget* parent)
{
    auto* zeile = new QWidget(parent);
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    layout->addWidget(sdLabel(titel, QStringLiteral("color:rgba(255,255,255,138);font-size:12px;font-weight:bold;"), zeile));
    auto* w = sdLabel(wert, QStringLiteral("color:white;font-size:13px;"), zeile);
    layout->addWidget(w, 1);
    return zeile;
}

QLabel* sdKasten(const QString& text, QWidget* parent)
{
    return sdLabel(text,
                   QStringLiteral("color:white;font-style:italic;font-size:12px;background:rgba(255,255,255,18);"
                                  "border-radius:6px;padding:8px;"),
                   parent);
}

QLabel* sdIcon(const QString& name, const QColor& farbe, int groesse, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(VeylIcons::pixmap(name, farbe, groesse));
    label->setFixedSize(groesse, groesse);
    return label;
}

// A card that runs its action on a press anywhere on it.
class SdKarte : public QFrame {
public:
    explicit SdKarte(QWidget* parent) : QFrame(parent) {}
    std::function<void()> beiDruck;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (beiDruck && event->button() == Qt::LeftButton) {
            const std::function<void()> aktion = beiDruck;
            aktion();
            return;
        }
        QFrame::mousePressEvent(event);
    }
};

QCoro::Task<TrainRunRange> sdErsteFahrten(VeylStream<TrainRunRange> strom)
{
    auto erste = veylFirstValue(std::move(strom));
    TrainRunRange ergebnis = co_await erste;
    co_return ergebnis;
}

} // namespace

// The planner always acts for the session's own tenant.
QString planerMandant(const compat::Ruduvuza& basis)
{
    const std::optional<VeylSession> sitzung = basis.sitzung();
    const QString mandant = sitzung ? sitzung->tenant().value().trimmed() : QString();
    return mandant.isEmpty() ? QStringLiteral("default") : mandant;
}

namespace {

QString sdKm(double wert)
{
    return QString::number(wert, 'g', 10);
}

} // namespace

// ---- Sources -----------------------------------------------------------------------

SchichtberichtQuellen schichtberichtQuellen(const compat::Ruduvuza& basis)
{
    SchichtberichtQuellen q;
    q.mandant = [basis] { return planerMandant(basis); };
    q.fahrten = [basis](QString mandant, DateTime von, DateTime bis) {
        dispatch::PlannerService service(basis.speicher(), basis.sessions());
        return service.getTrainRunsForRange(std::move(mandant), von, bis);
    };
    q.konto = [basis](QString userId) {
        dispatch::PlannerData daten(basis.speicher(), basis.sessions());
        return daten.konto(std::move(userId));
    };
    q.editorOeffnen = [basis](QWidget* parent, std::optional<TrainRun> bearbeitet, std::optional<TrainRun> vorlage) {
        auto* editor = new TrainEditDialog(std::move(bearbeitet), std::move(vorlage), trainEditQuellen(basis), parent);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->open();
    };
    q.monatsEditorOeffnen = [](QWidget* parent, QString userId, QDate tag) {
        legacy::roster_admin::seiteOeffnen(
            parent, legacy::roster_admin::seiteAus(QStringLiteral("AdminUserDienstplanPage"),
                                                   {{QStringLiteral("userId"), userId},
                                                    {QStringLiteral("initialDate"), QDateTime(tag, QTime(0, 0))}},
                                                   QStringLiteral("Dienstplan")));
    };
    q.bildLaden = [](QString url) -> QCoro::Task<std::optional<QByteArray>> {
        return compat::proofLinkImageLoader().load(std::move(url));
    };
    q.belegOeffnen = [](QWidget* parent, QString url) -> QCoro::Task<bool> {
        return [](QPointer<QWidget> kontext, QString adresse) -> QCoro::Task<bool> {
            if (!compat::proofLinkAllowed(adresse))
                co_return false;
            const compat::ProofLinkImageLoader lader = compat::proofLinkImageLoader();
            QCoro::Task<std::optional<QByteArray>> laden = lader.load(adresse);
            const std::optional<QByteArray> bytes = co_await std::move(laden);
            if (!bytes || !kontext)
                co_return false;
            const QString name = compat::ablageName(adresse);
            co_await compat::ablageOeffnen(kontext, bytes, name);
            co_return true;
        }(QPointer<QWidget>(parent), std::move(url));
    };
    q.frist = planerFrist();
    return q;
}

// ---- Dialog ------------------------------------------------------------------------

SchichtberichtDialog::SchichtberichtDialog(SchichtberichtEingabe eingabe, SchichtberichtQuellen quellen,
                                           QWidget* parent)
    : QDialog(parent), m_eingabe(std::move(eingabe)), m_quellen(std::move(quellen))
{
    setObjectName(QStringLiteral("SchichtberichtDialog"));
    setWindowTitle(QStringLiteral("Fahrerbericht"));
    const VeylValue& status = m_eingabe.tag.value(u"dayStatus");
    m_ausfall = istAusfallSchicht(VeylValue(m_eingabe.schicht),
                                  status.isNull() ? std::nullopt : std::optional<VeylValue>(status));
    m_fahrer = fahrerDerSpur(m_eingabe.fahrer, m_eingabe.fahrerKonto, m_eingabe.spurName);
    m_fahrerIds = fahrerKennungen(m_fahrer);
    m_berichtTag = berichtTagAus(m_eingabe.tag, m_eingabe.schicht);
    m_mandant = m_quellen.mandant ? m_quellen.mandant() : QStringLiteral("default");
    // The query starts first, so the first build already shows its state.
    abfrageStarten();
    kartenBerechnen();
    aufbauen();
}

SchichtberichtDialog::~SchichtberichtDialog() = default;

void SchichtberichtDialog::abfrageStarten()
{
    if (!m_berichtTag || sdListeLeer(m_eingabe.schicht, u"trainRuns"))
        return;
    const QDate tag = m_berichtTag->toLocal().date();
    const DateTime von = DateTime::local(tag.year(), tag.month(), tag.day());
    const DateTime bis =
        DateTime::local(tag.year(), tag.month(), tag.day() + 2).subtract(std::chrono::milliseconds(1));
    std::optional<VeylStream<TrainRunRange>> strom;
    try {
        if (!m_quellen.fahrten)
            throw std::runtime_error("keine Quelle");
        strom = m_quellen.fahrten(m_mandant, von, bis);
    } catch (...) {
        compat::compatLog(QStringLiteral("Fahrerbericht: Zugfahrten nicht lesbar: ")
                          + veylFailureText(std::current_exception()));
        m_abfrage = Abfrage::fehlgeschlagen;
        fahrtenAufbauen();
        return;
    }
    m_abfrage = Abfrage::laeuft;
    detach(abfrageLaufen(std::move(*strom)), this, QStringLiteral("Fahrerbericht: Zugfahrten"));
}

// Coroutines here follow core/src/async/README.md#coroutine-rules.
QCoro::Task<void> SchichtberichtDialog::abfrageLaufen(VeylStream<TrainRunRange> strom)
{
    QPointer<SchichtberichtDialog> self(this);
    const PlanerFrist frist = m_quellen.frist;
    std::optional<TrainRunRange> ergebnis;
    try {
        QCoro::Task<TrainRunRange> erste = sdErsteFahrten(std::move(strom));
        const std::chrono::milliseconds limit = kSdAbfrageLimit;
        ergebnis = co_await mitFrist<TrainRunRange>(std::move(erste), limit, frist, this);
    } catch (...) {
        if (self)
            compat::compatLog(QStringLiteral("Fahrerbericht: Zugfahrten nicht lesbar: ")
                              + veylFailureText(std::current_exception()));
    }
    if (!self)
        co_return;
    if (ergebnis) {
        m_geplant = ergebnis->runs;
        m_abfrage = Abfrage::fertig;
    } else {
        m_abfrage = Abfrage::fehlgeschlagen;
    }
    kartenBerechnen();
    fahrtenAufbauen();
    Q_EMIT fahrtenAktualisiert();
}

void SchichtberichtDialog::kartenBerechnen()
{
    m_karten.clear();
    const bool abgeglichen = m_abfrage == Abfrage::fertig && m_berichtTag.has_value();
    for (const VeylMap& meldung : sdKarten(m_eingabe.schicht, u"trainRuns")) {
        Karte k;
        k.meldung = meldung;
        k.zugnummer = sdText(meldung, u"trainNumber");
        const QString nummer = k.zugnummer.trimmed();
        k.markiert = m_eingabe.markierterZug && *m_eingabe.markierterZug == k.zugnummer;
        if (abgeglichen)
            k.geplant = geplanteFahrtZuMeldung(meldung, m_fahrerIds, m_geplant, m_berichtTag);
        if (k.geplant) {
            k.etikett = QStringLiteral("geplant");
            k.aktion = KartenAktion::oeffnen;
        } else if (abgeglichen && !nummer.isEmpty()) {
            k.etikett = QStringLiteral("nur gemeldet");
            k.aktion = KartenAktion::uebernehmen;
        }
        m_karten.append(k);
    }
}

void SchichtberichtDialog::aufbauen()
{
    setStyleSheet(QStringLiteral("QDialog#SchichtberichtDialog{background:%1;}").arg(QLatin1String(kSdHintergrund)));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(20, 20, 20, 12);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}"));
    auto* inhalt = new QWidget(scroll);
    inhalt->setFixedWidth(500);
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);

    // Title.
    auto* kopf = new QHBoxLayout();
    kopf->setSpacing(10);
    kopf->addWidget(m_ausfall ? sdIcon(QStringLiteral("event_busy"), QColor(kSdOrange), 26, inhalt)
                              : sdIcon(QStringLiteral("assignment"), QColor(kSdBlauAkzent), 26, inhalt));
    auto* titel = sdLabel(QStringLiteral("Fahrerbericht: ") + m_eingabe.spurName,
                          QStringLiteral("color:white;font-size:18px;"), inhalt);
    titel->setObjectName(QStringLiteral("titel"));
    kopf->addWidget(titel, 1);
    l->addLayout(kopf);
    if (m_ausfall)
        l->addWidget(sdLabel(QStringLiteral("⚠️ SCHICHT STORNIERT (AUSFALL)"),
                             QStringLiteral("color:%1;font-size:12px;font-weight:bold;").arg(QLatin1String(kSdOrange)),
                             inhalt));

    const VeylMap& tag = m_eingabe.tag;
    const VeylMap& schicht = m_eingabe.schicht;

    if (!sdText(tag, u"hotelName").isEmpty()) {
        l->addWidget(sdAbschnitt(QStringLiteral("Unterkunft"), inhalt));
        l->addWidget(sdZeile(QStringLiteral("Hotel:"), sdText(tag, u"hotelName"), inhalt));
        if (sdHat(tag, u"hotelLocation"))
            l->addWidget(sdZeile(QStringLiteral("Ort:"), sdText(tag, u"hotelLocation"), inhalt));
    }

    l->addWidget(sdAbschnitt(QStringLiteral("Schichtzeiten"), inhalt));
    const VeylValue* beginn = sdHat(schicht, u"startTime") ? schicht.find(u"startTime") : schicht.find(u"scheduleStartTime");
    const VeylValue* ende = sdHat(schicht, u"endTime") ? schicht.find(u"endTime") : schicht.find(u"scheduleEndTime");
    l->addWidget(sdZeile(QStringLiteral("Beginn:"), isoZeitText(beginn), inhalt));
    l->addWidget(sdZeile(QStringLiteral("Ende:"), isoZeitText(ende), inhalt));
    if (sdHat(schicht, u"activity"))
        l->addWidget(sdZeile(QStringLiteral("Tätigkeit:"), sdText(schicht, u"activity"), inhalt));

    if (const VeylValue* lok = schicht.find(u"locoTakeover"); lok && lok->isMap()) {
        const VeylMap& uebernahme = lok->toMap();
        l->addWidget(sdAbschnitt(QStringLiteral("Lok-Übernahme"), inhalt));
        const QString nummer = sdText(uebernahme, u"locoNumber");
        l->addWidget(sdZeile(QStringLiteral("Loknummer:"), nummer.isEmpty() ? QStringLiteral("-") : nummer, inhalt));
        l->addWidget(sdZeile(QStringLiteral("Zeitpunkt:"), isoZeitText(uebernahme.find(u"takeoverTime")), inhalt));
        if (sdHat(uebernahme, u"speed"))
            l->addWidget(sdZeile(QStringLiteral("V-Soll:"), sdText(uebernahme, u"speed") + QStringLiteral(" km/h"), inhalt));
    }

    if (!sdListeLeer(schicht, u"trainRuns")) {
        l->addWidget(sdAbschnitt(QStringLiteral("Durchgeführte Fahrten"), inhalt));
        m_fahrtenInhalt = new QWidget(inhalt);
        m_fahrtenLayout = new QVBoxLayout(m_fahrtenInhalt);
        m_fahrtenLayout->setContentsMargins(0, 0, 0, 0);
        m_fahrtenLayout->setSpacing(6);
        l->addWidget(m_fahrtenInhalt);
        fahrtenAufbauen();
    }

    const QList<VeylMap> pausen = sdKarten(schicht, u"pauseEntries");
    if (!pausen.isEmpty()) {
        l->addWidget(sdAbschnitt(QStringLiteral("Pausen"), inhalt));
        for (const VeylMap& pause : pausen) {
            auto* zeile = new QHBoxLayout();
            zeile->setSpacing(6);
            zeile->addWidget(sdIcon(QStringLiteral("pause_circle"), QColor(kSdOrangeAkzent), 16, inhalt));
            zeile->addWidget(sdLabel(isoZeitText(pause.find(u"startTime")) + QStringLiteral(" - ")
                                         + isoZeitText(pause.find(u"endTime")),
                                     QStringLiteral("color:rgba(255,255,255,179);font-size:12px;"), inhalt));
            const QString ort = sdText(pause, u"location");
            if (!ort.isEmpty())
                zeile->addWidget(sdLabel(QStringLiteral("(") + ort + QStringLiteral(")"),
                                         QStringLiteral("color:rgba(255,255,255,97);font-size:11px;"), inhalt));
            zeile->addStretch(1);
            l->addLayout(zeile);
        }
    }

    const QString fahrerBemerkung = sdText(schicht, u"employeeRemarks").trimmed();
    if (!fahrerBemerkung.isEmpty()) {
        l->addWidget(sdAbschnitt(QStringLiteral("Bemerkungen des Fahrers"), inhalt));
        l->addWidget(sdKasten(fahrerBemerkung, inhalt));
    }
    const QString hinweis = sdText(schicht, u"remarks");
    if (!hinweis.isEmpty()) {
        l->addWidget(sdAbschnitt(QStringLiteral("Hinweis der Disposition"), inhalt));
        l->addWidget(sdKasten(hinweis, inhalt));
    }

    if (const VeylValue* vma = tag.find(u"vmaDetails"); vma && vma->isMap()) {
        l->addWidget(sdAbschnitt(QStringLiteral("Spesen (VMA)"), inhalt));
        l->addWidget(sdZeile(QStringLiteral("Land:"), sdText(vma->toMap(), u"country"), inhalt));
        l->addWidget(sdZeile(QStringLiteral("Betrag:"), sdText(vma->toMap(), u"amount") + QStringLiteral(" €"), inhalt));
    }

    const QList<VeylMap> belege = sdKarten(schicht, u"attachments");
    if (!belege.isEmpty()) {
        l->addWidget(sdAbschnitt(QStringLiteral("Belege / Anhänge"), inhalt));
        auto* streifen = new QScrollArea(inhalt);
        streifen->setFixedHeight(96);
        streifen->setFrameShape(QFrame::NoFrame);
        streifen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* leiste = new QWidget(streifen);
        auto* bl = new QHBoxLayout(leiste);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(8);
        for (const VeylMap& beleg : belege) {
            const QString url = sdText(beleg, u"url");
            auto* bild = new QToolButton(leiste);
            bild->setObjectName(QStringLiteral("beleg"));
            bild->setFixedSize(80, 80);
            bild->setIconSize(QSize(76, 76));
            bild->setToolTip(QStringLiteral("Beleg öffnen"));
            bild->setIcon(VeylIcons::icon(QStringLiteral("receipt_long"), QColor(255, 255, 255, 97), 40));
            bild->setStyleSheet(QStringLiteral("QToolButton{background:rgba(255,255,255,13);border-radius:6px;border:none;}"));
            connect(bild, &QToolButton::clicked, this,
                    [this, url] { detach(belegZeigen(url), this, QStringLiteral("Fahrerbericht: Beleg")); });
            bl->addWidget(bild);
            if (m_quellen.bildLaden)
                detach(bildHolen(url, QPointer<QWidget>(bild)), this, QStringLiteral("Fahrerbericht: Vorschau"));
        }
        bl->addStretch(1);
        streifen->setWidget(leiste);
        streifen->setWidgetResizable(true);
        l->addWidget(streifen);
    }
    l->addStretch(1);
    scroll->setWidget(inhalt);
    aussen->addWidget(scroll, 1);

    // Actions.
    auto* knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    if (sdHat(tag, u"date")) {
        auto* bearbeiten = new QPushButton(QStringLiteral("Schicht bearbeiten"), this);
        bearbeiten->setObjectName(QStringLiteral("fahrerberichtSchichtBearbeiten"));
        bearbeiten->setIcon(VeylIcons::icon(QStringLiteral("edit"), QColor(kSdOrangeAkzent), 18));
        bearbeiten->setToolTip(QStringLiteral("Öffnet den Tag in der Dienstplan-Verwaltung: Zeiten, Tätigkeit, Pausen. "
                                              "Zugfahrten planst du im Veyl-Commander."));
        bearbeiten->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;padding:6px;}")
                                      .arg(QLatin1String(kSdOrangeAkzent)));
        connect(bearbeiten, &QPushButton::clicked, this,
                [this] { detach(schichtBearbeiten(), this, QStringLiteral("Fahrerbericht: Schicht bearbeiten")); });
        knoepfe->addWidget(bearbeiten);
    }
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("fahrerberichtSchliessen"));
    schliessen->setStyleSheet(QStringLiteral("QPushButton{color:white;background:transparent;border:none;padding:6px;}"));
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(schliessen);
    aussen->addLayout(knoepfe);
    resize(560, 640);
}

void SchichtberichtDialog::fahrtenAufbauen()
{
    if (!m_fahrtenLayout)
        return;
    while (QLayoutItem* item = m_fahrtenLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once; deleted once control is back in the
            // event loop (a card's own click may be running).
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    QWidget* inhalt = m_fahrtenInhalt;
    const bool ohneAbfrage = m_abfrage == Abfrage::keine && m_berichtTag.has_value();
    if (m_abfrage == Abfrage::fehlgeschlagen || ohneAbfrage) {
        auto* fehler = sdLabel(kSdLadeFehler,
                               QStringLiteral("color:%1;font-size:11px;").arg(QLatin1String(kSdOrangeAkzent)), inhalt);
        fehler->setObjectName(QStringLiteral("fahrtenLadefehler"));
        m_fahrtenLayout->addWidget(fehler);
    }
    for (int i = 0; i < m_karten.size(); ++i) {
        const Karte& k = m_karten[i];
        auto* karte = new SdKarte(inhalt);
        karte->setObjectName(QStringLiteral("berichtFahrt"));
        karte->setStyleSheet(
            k.markiert ? QStringLiteral("QFrame#berichtFahrt{background:rgba(68,138,255,26);border:1px solid %1;"
                                        "border-radius:8px;}")
                             .arg(QLatin1String(kSdBlauAkzent))
                       : QStringLiteral("QFrame#berichtFahrt{background:rgba(255,255,255,13);border:1px solid "
                                        "rgba(255,255,255,26);border-radius:8px;}"));
        auto* zeilen = new QHBoxLayout(karte);
        zeilen->setContentsMargins(10, 8, 10, 8);
        auto* text = new QVBoxLayout();
        text->setSpacing(2);
        auto* erste = new QHBoxLayout();
        erste->setSpacing(8);
        erste->addWidget(sdLabel(QStringLiteral("Zug ") + k.zugnummer.trimmed(),
                                 QStringLiteral("color:%1;font-weight:bold;font-size:13px;")
                                     .arg(k.markiert ? QLatin1String(kSdBlauAkzent) : QLatin1String("white")),
                                 karte));
        if (!k.etikett.isEmpty()) {
            auto* etikett = sdLabel(k.etikett, QStringLiteral("color:rgba(255,255,255,97);font-size:10px;"), karte);
            etikett->setObjectName(QStringLiteral("etikett"));
            erste->addWidget(etikett);
        }
        if (sdHat(k.meldung, u"locoNumber"))
            erste->addWidget(sdLabel(QStringLiteral("🚂 ") + sdText(k.meldung, u"locoNumber"),
                                     QStringLiteral("color:rgba(255,255,255,179);font-size:11px;"), karte));
        erste->addStretch(1);
        text->addLayout(erste);
        const QString von = sdText(k.meldung, u"departureLocation");
        const QString nach = sdText(k.meldung, u"arrivalLocation");
        text->addWidget(sdLabel((von.isEmpty() ? QStringLiteral("?") : von) + QStringLiteral(" (")
                                    + isoZeitText(k.meldung.find(u"departureTime")) + QStringLiteral(") → ")
                                    + (nach.isEmpty() ? QStringLiteral("?") : nach) + QStringLiteral(" (")
                                    + isoZeitText(k.meldung.find(u"arrivalTime")) + QStringLiteral(")"),
                                QStringLiteral("color:rgba(255,255,255,138);font-size:11px;"), karte));
        if (sdHat(k.meldung, u"serviceType"))
            text->addWidget(sdLabel(QStringLiteral("Art: ") + sdText(k.meldung, u"serviceType"),
                                    QStringLiteral("color:rgba(255,255,255,97);font-size:10px;"), karte));
        const VeylValue& kmStart = k.meldung.value(u"startMileage");
        const VeylValue& kmEnde = k.meldung.value(u"endMileage");
        if (kmStart.isNumber() && kmEnde.isNumber())
            text->addWidget(sdLabel(QStringLiteral("Km: %1 - %2 (%3 km)")
                                        .arg(sdKm(kmStart.toDouble()), sdKm(kmEnde.toDouble()),
                                             QString::number(kmEnde.toDouble() - kmStart.toDouble(), 'f', 1)),
                                    QStringLiteral("color:%1;font-size:10px;font-weight:bold;").arg(QLatin1String(kSdGruen)),
                                    karte));
        zeilen->addLayout(text, 1);

        if (k.aktion != KartenAktion::keine) {
            const bool oeffnen = k.aktion == KartenAktion::oeffnen;
            auto* knopf = new QPushButton(oeffnen ? QStringLiteral("Zugfahrt öffnen")
                                                  : QStringLiteral("Als Zugfahrt übernehmen"),
                                          karte);
            knopf->setObjectName((oeffnen ? QStringLiteral("berichtFahrtOeffnen_")
                                          : QStringLiteral("berichtFahrtUebernehmen_"))
                                 + k.zugnummer);
            knopf->setIcon(VeylIcons::icon(oeffnen ? QStringLiteral("open_in_new") : QStringLiteral("add_task"),
                                           QColor(kSdAktion), 16));
            knopf->setStyleSheet(
                oeffnen ? QStringLiteral("QPushButton{color:%1;background:transparent;border:none;padding:4px;}")
                              .arg(QLatin1String(kSdAktion))
                        : QStringLiteral("QPushButton{color:%1;background:transparent;border:1px solid %1;"
                                         "border-radius:6px;padding:4px 8px;}")
                              .arg(QLatin1String(kSdAktion)));
            const QString tipp = oeffnen ? kSdOeffnenTipp : kSdUebernehmenTipp;
            knopf->setToolTip(tipp);
            karte->setToolTip(tipp);
            karte->setCursor(Qt::PointingHandCursor);
            connect(knopf, &QPushButton::clicked, this, [this, i] { karteAusfuehren(i); });
            karte->beiDruck = [this, i] { karteAusfuehren(i); };
            zeilen->addWidget(knopf, 0, Qt::AlignVCenter);
        }
        m_fahrtenLayout->addWidget(karte);
    }
}

void SchichtberichtDialog::karteAusfuehren(int index)
{
    if (index < 0 || index >= m_karten.size())
        return;
    const Karte k = m_karten[index];
    QWidget* ueber = parentWidget();
    if (k.aktion == KartenAktion::oeffnen && k.geplant) {
        close();
        if (m_quellen.editorOeffnen)
            m_quellen.editorOeffnen(ueber, k.geplant, std::nullopt);
    } else if (k.aktion == KartenAktion::uebernehmen && m_berichtTag) {
        const TrainRun vorlage = vorlageAusMeldung(k.meldung, m_fahrer, m_mandant, m_eingabe.schicht, *m_berichtTag);
        close();
        if (m_quellen.editorOeffnen)
            m_quellen.editorOeffnen(ueber, std::nullopt, vorlage);
    }
}

QCoro::Task<void> SchichtberichtDialog::schichtBearbeiten()
{
    QPointer<QWidget> ueber(parentWidget());
    const SchichtberichtQuellen quellen = m_quellen;
    const std::optional<TrainDriver> fahrer = m_fahrer;
    const QString datum = sdText(m_eingabe.tag, u"date").trimmed();
    close();
    if (!fahrer || !quellen.konto)
        co_return;
    const QString uid = fahrer->firebaseUserId.trimmed();
    if (uid.isEmpty())
        co_return;
    QCoro::Task<std::optional<VeylDocument>> lesen = quellen.konto(uid);
    const std::optional<VeylDocument> konto = co_await std::move(lesen);
    if (!konto)
        co_return;
    const compat::AppUser nutzer = compat::AppUser::fromFirestore(compat::DocumentSnapshot::of(*konto));
    const QDate tag = QDate::fromString(datum, QStringLiteral("yyyyMMdd"));
    if (!tag.isValid())
        co_return;
    // Only while the view the dialog came from is still shown.
    const bool angezeigt = quellen.angezeigt ? quellen.angezeigt() : (ueber && ueber->isVisible());
    if (!angezeigt)
        co_return;
    if (quellen.monatsEditorOeffnen)
        quellen.monatsEditorOeffnen(ueber, nutzer.id, tag);
}

QCoro::Task<void> SchichtberichtDialog::belegZeigen(QString url)
{
    QPointer<SchichtberichtDialog> self(this);
    bool geoeffnet = false;
    if (compat::proofLinkAllowed(url) && m_quellen.belegOeffnen) {
        try {
            QCoro::Task<bool> oeffnen = m_quellen.belegOeffnen(this, url);
            geoeffnet = co_await std::move(oeffnen);
        } catch (...) {
            geoeffnet = false;
        }
    }
    if (!self || geoeffnet)
        co_return;
    legacy::roster_admin::meldung(this, QStringLiteral("Beleg kann nicht geöffnet werden."));
}

QCoro::Task<void> SchichtberichtDialog::bildHolen(QString url, QPointer<QWidget> ziel)
{
    if (!compat::proofLinkAllowed(url))
        co_return;
    QCoro::Task<std::optional<QByteArray>> laden = m_quellen.bildLaden(url);
    const std::optional<QByteArray> bytes = co_await std::move(laden);
    auto* knopf = qobject_cast<QToolButton*>(ziel.data());
    if (!knopf || !bytes)
        co_return;
    QPixmap bild;
    if (bild.loadFromData(*bytes))
        knopf->setIcon(QIcon(bild.scaled(76, 76, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
}

// ---- Opening -----------------------------------------------------------------------

SchichtberichtDialog* showShiftReportDetails(QWidget* parent, SchichtberichtEingabe eingabe,
                                             SchichtberichtQuellen quellen)
{
    auto* dialog = new SchichtberichtDialog(std::move(eingabe), std::move(quellen), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

SchichtberichtDialog* schichtberichtZuElement(QWidget* parent, const DienstElement& element, const VeylMap& tag,
                                              const QString& userId, QList<TrainDriver> fahrer,
                                              SchichtberichtQuellen quellen)
{
    if (!element.tippbar)
        return nullptr;
    SchichtberichtEingabe eingabe;
    eingabe.schicht = element.schicht;
    eingabe.spurName = element.spurName;
    eingabe.tag = tag;
    if (element.art == DienstElementArt::gemeldeteFahrt)
        eingabe.markierterZug = element.markierterZug;
    eingabe.fahrer = std::move(fahrer);
    if (!userId.trimmed().isEmpty())
        eingabe.fahrerKonto = userId;
    return showShiftReportDetails(parent, std::move(eingabe), std::move(quellen));
}

} // namespace veyl::veyl_commander
