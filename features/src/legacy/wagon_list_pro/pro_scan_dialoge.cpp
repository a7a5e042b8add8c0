#include "legacy/wagon_list_pro/pro_scan_dialoge.h"

#include "legacy/wagon_list_pro/load_list_import.h"
#include "legacy/wagon_list_pro/load_list_import_dialoge.h"
#include "legacy/wagon_list_pro/nummer_korrektur.h"
#include "legacy/wagon_list_pro/pro_eingabe.h"
#include "legacy/wagon_list_pro/pro_scan.h"
#include "legacy/wagon_list_pro/printed_list_review_dialog.h"
#include "legacy/wagon_list_pro/wagenliste_dialoge.h"
#include "legacy/wagon_list_pro/wagon_ai_service.h"

#include "legacy/compat/legacy_di.h"

#include "async/veyl_detach.h"
#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_colors.h"
#include "privacy/purpose_notice.h"
#include "reading/wagon_table_mapper.h"
#include "tokens/veyl_icons.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor kSdOrange(0xE6, 0x51, 0x00);
const QColor kSdTuerkis(0x00, 0x89, 0x7B);
const QColor kSdBlau(0x19, 0x76, 0xD2);

QString sdText(const char* text)
{
    return QString::fromUtf8(text);
}

QLabel* sdHinweis(const QString& text, QWidget* parent)
{
    QLabel* label = VeylStyle::label(text, "bodySmall", parent);
    label->setWordWrap(true);
    VeylStyle::setTone(label, "muted");
    return label;
}

QLabel* sdPflicht(QWidget* parent)
{
    QLabel* label = VeylStyle::label(sdText("Pflichtfeld"), "bodySmall", parent);
    label->setObjectName(QStringLiteral("pflicht"));
    VeylStyle::setTone(label, "danger");
    label->hide();
    return label;
}

QLineEdit* sdFeld(QVBoxLayout* spalte, QWidget* parent, const QString& beschriftung, const QString& name,
                  const QString& text)
{
    spalte->addWidget(VeylStyle::label(beschriftung, "labelMedium", parent));
    auto* feld = new QLineEdit(text, parent);
    feld->setObjectName(name);
    spalte->addWidget(feld);
    return feld;
}

QCoro::Task<std::optional<FotoDatei>> sdKameraFoto(QPointer<QWidget> context)
{
    const QStringList keineListe;
    const std::optional<ScanErgebnis> scan = co_await ProScan::oeffnen(context, ScanType::document, keineListe, false);
    if (!scan || !scan->image)
        co_return std::nullopt;
    co_return FotoDatei{scan->image->path, std::nullopt, scan->image->contentType};
}

// One entry of the keeper scan sheet.
QPushButton* sdWahlEintrag(const QString& icon, QColor farbe, const QString& titel, const QString& unterzeile,
                           const QString& name, QWidget* parent)
{
    auto* knopf = new QPushButton(parent);
    knopf->setObjectName(name);
    knopf->setFlat(true);
    knopf->setCursor(Qt::PointingHandCursor);
    knopf->setMinimumHeight(64);
    knopf->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 6px 8px; }"));
    auto* reihe = new QHBoxLayout(knopf);
    reihe->setContentsMargins(12, 6, 12, 6);
    reihe->setSpacing(16);
    auto* symbol = new VeylIconView(icon, 26, knopf);
    symbol->setColor(farbe);
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    reihe->addWidget(symbol, 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* kopf = VeylStyle::label(titel, "bodyLarge", knopf);
    QLabel* unter = sdHinweis(unterzeile, knopf);
    for (QLabel* l : {kopf, unter})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    texte->addWidget(kopf);
    texte->addWidget(unter);
    reihe->addLayout(texte, 1);
    // A button measures its text only: the row's own layout sets its height.
    knopf->setMinimumHeight(std::max(64, reihe->sizeHint().height()));
    knopf->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return knopf;
}

} // namespace

// --- Number dialogs ---------------------------------------------------------------------------

QCoro::Task<ZweiNummernWahl> ProScanDialoge::zweiNummern(QPointer<QWidget> context, QString lokal, QString ki)
{
    DialogGerippe g = dialogGerippe(context, QStringLiteral("zweiNummern"), QStringLiteral("compare"),
                                    sdText("Zwei verschiedene Nummern gelesen"), kSdOrange, 10);
    g.dialog->setMinimumWidth(440);
    QLabel* text = VeylStyle::label(sdText("Beide Nummern sind für sich gültig, aber keine ist in der Wagendatenbank. "
                                           "Bitte am Wagen vergleichen:"),
                                    "bodyMedium", g.dialog);
    text->setWordWrap(true);
    g.inhalt->addWidget(text);
    auto* tabelle = new QGridLayout;
    tabelle->setHorizontalSpacing(16);
    tabelle->setVerticalSpacing(6);
    QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fest.setBold(true);
    fest.setPointSizeF(fest.pointSizeF() * 1.15);
    int zeile = 0;
    for (const auto& [titel, nummer, name] :
         {std::tuple{sdText("Texterkennung"), lokal, QStringLiteral("lokal")},
          std::tuple{QStringLiteral("KI"), ki, QStringLiteral("ki")}}) {
        tabelle->addWidget(VeylStyle::label(titel, "labelLarge", g.dialog), zeile, 0);
        auto* wert = new QLabel(ProNummer::formatUicAnzeige(nummer), g.dialog);
        wert->setObjectName(name);
        wert->setFont(fest);
        wert->setTextInteractionFlags(Qt::TextSelectableByMouse);
        tabelle->addWidget(wert, zeile, 1);
        ++zeile;
    }
    tabelle->setColumnStretch(1, 1);
    g.inhalt->addLayout(tabelle);

    const auto knopf = [&](QPushButton* k, const QString& name, ZweiNummernWahl wahl) {
        k->setObjectName(name);
        k->setAutoDefault(false);
        QDialog* dialog = g.dialog;
        QObject::connect(k, &QAbstractButton::clicked, dialog, [dialog, wahl] { dialog->done(int(wahl)); });
        k->setMinimumWidth(k->sizeHint().width() + 12);
        g.knoepfe->addWidget(k);
    };
    knopf(VeylStyle::textButton(sdText("Neu scannen"), g.dialog), QStringLiteral("neuScannen"),
          ZweiNummernWahl::neuScannen);
    knopf(VeylStyle::textButton(sdText("Von Hand"), g.dialog), QStringLiteral("vonHand"), ZweiNummernWahl::vonHand);
    knopf(VeylStyle::textButton(sdText("KI übernehmen"), g.dialog), QStringLiteral("kiUebernehmen"),
          ZweiNummernWahl::kiUebernehmen);
    QPushButton* lokalKnopf = VeylStyle::filledButton(sdText("Texterkennung"), g.dialog);
    knopf(lokalKnopf, QStringLiteral("texterkennung"), ZweiNummernWahl::texterkennung);
    lokalKnopf->setDefault(true);
    lokalKnopf->setFocus();
    const int antwort = co_await dialogAntwort(g.dialog);
    if (antwort < int(ZweiNummernWahl::neuScannen) || antwort > int(ZweiNummernWahl::texterkennung))
        co_return ZweiNummernWahl::keine;
    co_return ZweiNummernWahl(antwort);
}

QCoro::Task<void> ProScanDialoge::intervallNichtErkannt(QPointer<QWidget> context, QString naechste)
{
    DialogGerippe g = dialogGerippe(context, QStringLiteral("intervallNichtErkannt"), QStringLiteral("warning_amber"),
                                    sdText("Intervall nicht erkannt"), kSdOrange);
    g.dialog->setMinimumWidth(380);
    QLabel* text = VeylStyle::label(sdText("Das Revisionsintervall konnte nicht sicher gelesen werden.\n\n"
                                           "Es wurden 6 Jahre angenommen:\nnächste Revision = ")
                                        + naechste
                                        + sdText(".\n\nBitte das Datum prüfen und ggf. manuell korrigieren."),
                                    "bodyMedium", g.dialog);
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    g.inhalt->addWidget(text);
    QPushButton* verstanden = VeylStyle::filledButton(sdText("Verstanden"), g.dialog);
    verstanden->setObjectName(QStringLiteral("verstanden"));
    QObject::connect(verstanden, &QAbstractButton::clicked, g.dialog, &QDialog::accept);
    verstanden->setMinimumWidth(verstanden->sizeHint().width() + 16);
    g.knoepfe->addWidget(verstanden);
    verstanden->setFocus();
    co_await dialogAntwort(g.dialog);
}

QCoro::Task<std::optional<NummerKorrekturErgebnis>>
ProScanDialoge::korrektur(QPointer<QWidget> context, std::shared_ptr<std::optional<GeraeteWagenbestand::Pruefung>> bestand,
                          WagonNumberCheck* pruefung, QString nummer, bool kiAnbieten, QString titel)
{
    // The stock's check lives in `bestand` until the dialog is closed.
    std::shared_ptr<std::optional<GeraeteWagenbestand::Pruefung>> halten = bestand;
    co_return co_await NummerKorrekturDialog::zeigen(context, pruefung, nummer, kiAnbieten, titel);
}

QCoro::Task<bool> ProScanDialoge::mikrofonHinweis(QPointer<QWidget> context)
{
    VeylPurposeNotice* hinweis = compat::LegacyDi::find<VeylPurposeNotice>();
    if (!hinweis)
        co_return false;
    co_return co_await hinweis->ensure(VeylPurpose::microphone, context);
}

// --- Load list ----------------------------------------------------------------------------------

QCoro::Task<std::optional<ImportResult>> ProScanDialoge::ladelisteImportieren(QPointer<QWidget> context,
                                                                                std::shared_ptr<WagonAiService> dienst,
                                                                                QMap<QString, VeylMap> cache,
                                                                                QList<VeylMap>* wagen,
                                                                                LoadListImportService::Seams seams)
{
    std::shared_ptr<WagonAiService> halten = dienst ? dienst : std::make_shared<WagonAiService>();
    if (!seams.kamera)
        seams.kamera = &sdKameraFoto;
    if (!seams.pruefen)
        seams.pruefen = &PrintedListReviewDialog::pruefen;
    reading::WagonTableMapper::Settings einstellungen;
    einstellungen.textFallback = true;
    einstellungen.minConfidence = 0.8;
    einstellungen.headerSearchRows = 15;
    LoadListImportService dienstImport(*halten, DokumentImport(reading::WagonTableMapper(einstellungen)), seams);
    co_return co_await dienstImport.startImportFlow(cache, context, *wagen);
}

QCoro::Task<void> ProScanDialoge::importErgebnis(QPointer<QWidget> context, ImportResult ergebnis)
{
    if (!context)
        co_return;
    auto* dialog = new ImportResultDialog(ergebnis.matches, ergebnis.notFound, context->window());
    co_await dialogAntwort(dialog);
}

// --- Keeper ---------------------------------------------------------------------------------------

QCoro::Task<int> ProScanDialoge::zeigen(QDialog* dialog)
{
    co_return co_await dialogAntwort(dialog);
}

QCoro::Task<HalterScanArt> ProScanDialoge::halterScanWahl(QPointer<QWidget> context)
{
    if (!context)
        co_return HalterScanArt::keine;
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("halterScanWahl"));
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(8, 4, 8, 16);
    spalte->setSpacing(4);
    QLabel* titel = VeylStyle::label(sdText("Halter scannen"), "titleMedium", inhalt);
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    titel->setContentsMargins(12, 4, 12, 4);
    spalte->addWidget(titel);
    auto* linie = new QFrame(inhalt);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Plain);
    spalte->addWidget(linie);
    QPushButton* vkm = sdWahlEintrag(QStringLiteral("sell"), kSdTuerkis, sdText("Halterkürzel (VKM) scannen"),
                                     sdText("Kennzeichnung wie \"") + kBeispielVkm
                                         + sdText("\" - Abgleich über die Halter-Datenbank"),
                                     QStringLiteral("vkm"), inhalt);
    QPushButton* email = sdWahlEintrag(QStringLiteral("email"), kSdBlau, sdText("E-Mail-Anschrift scannen"),
                                       sdText("Anschrift wie \"") + kBeispielEmail + sdText("\" am Wagen"),
                                       QStringLiteral("email"), inhalt);
    spalte->addWidget(vkm);
    spalte->addWidget(email);
    spalte->addStretch(1);
    titel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* blatt = new VeylBottomSheet(context->window(), inhalt, 0.9);
    blatt->setObjectName(QStringLiteral("halterScanBlatt"));
    QObject::connect(vkm, &QAbstractButton::clicked, blatt, [blatt] { blatt->done(int(HalterScanArt::vkm)); });
    QObject::connect(email, &QAbstractButton::clicked, blatt, [blatt] { blatt->done(int(HalterScanArt::email)); });
    QPointer<VeylBottomSheet> halten = blatt;
    auto antwort = std::make_shared<int>(0);
    QObject::connect(blatt, &VeylOverlay::finished, blatt, [antwort, blatt](int r) {
        *antwort = r;
        blatt->deleteLater();
    });
    blatt->show();
    co_await home::veylUntilClosed(blatt, &VeylOverlay::finished);
    const int r = *antwort;
    if (r == int(HalterScanArt::vkm) || r == int(HalterScanArt::email))
        co_return HalterScanArt(r);
    co_return HalterScanArt::keine;
}

HalterNichtGefundenDialog::HalterNichtGefundenDialog(QString email, QString vkm, Speichern speichern,
                                                     std::function<void()> gcuBureau, QWidget* parent)
    : QDialog(parent), m_speichernAktion(std::move(speichern))
{
    setObjectName(QStringLiteral("halterNichtGefunden"));
    const QString titel = sdText("Halter nicht gefunden");
    setWindowTitle(titel);
    setMinimumWidth(400);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 20, 24, 16);
    spalte->setSpacing(8);
    auto* kopf = new QHBoxLayout;
    auto* symbol = new VeylIconView(QStringLiteral("business"), 26, this);
    symbol->setColorPicker([](const VeylColors& colors) { return colors.warning.base; });
    kopf->addWidget(symbol);
    kopf->addWidget(VeylStyle::label(titel, "titleLarge", this), 1);
    spalte->addLayout(kopf);
    m_hinweis = sdHinweis(!email.isEmpty()
                              ? sdText("Zur E-Mail '") + email
                                    + sdText("' ist noch kein Halter hinterlegt. Bitte neu erfassen:")
                              : sdText("Zum Halterkürzel '") + vkm
                                    + sdText("' ist noch kein Halter hinterlegt. Bitte neu erfassen:"),
                          this);
    m_hinweis->setObjectName(QStringLiteral("hinweis"));
    spalte->addWidget(m_hinweis);
    m_name = sdFeld(spalte, this, sdText("Name des Halters / EVU"), QStringLiteral("name"), QString());
    m_pflicht = sdPflicht(this);
    spalte->addWidget(m_pflicht);
    m_vkm = sdFeld(spalte, this, sdText("VKM-Kürzel (optional)"), QStringLiteral("vkm"), vkm);
    m_vkm->setInputMethodHints(Qt::ImhUppercaseOnly);
    m_email = sdFeld(spalte, this, sdText("E-Mail"), QStringLiteral("email"), email);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);

    spalte->addSpacing(6);
    m_gcu = VeylStyle::outlinedButton(sdText("Halter im GCU-Bureau suchen"), this);
    m_gcu->setObjectName(QStringLiteral("gcu"));
    m_gcu->setAutoDefault(false);
    m_gcu->setIcon(VeylIcons::icon(QStringLiteral("travel_explore"), palette().color(QPalette::ButtonText), 18));
    connect(m_gcu, &QAbstractButton::clicked, this, [gcuBureau] {
        if (gcuBureau)
            gcuBureau();
    });
    spalte->addWidget(m_gcu);
    QLabel* gcuHinweis = sdHinweis(sdText("Kopiert die Wagennummer und öffnet die öffentliche Wagensuche im Browser."),
                                   this);
    spalte->addWidget(gcuHinweis);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_abbrechen = VeylStyle::textButton(sdText("Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("abbrechen"));
    m_abbrechen->setAutoDefault(false);
    connect(m_abbrechen, &QAbstractButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(m_abbrechen);
    m_laeuft = new QProgressBar(this);
    static_cast<QProgressBar*>(m_laeuft)->setRange(0, 0);
    m_laeuft->setFixedSize(18, 18);
    m_laeuft->setObjectName(QStringLiteral("laeuft"));
    m_laeuft->hide();
    m_speichern = VeylStyle::filledButton(sdText("Speichern"), this);
    m_speichern->setObjectName(QStringLiteral("speichern"));
    m_speichern->setDefault(true);
    auto* speichernReihe = new QHBoxLayout(m_speichern);
    speichernReihe->setContentsMargins(8, 0, 8, 0);
    speichernReihe->addWidget(m_laeuft, 0, Qt::AlignLeft | Qt::AlignVCenter);
    speichernReihe->addStretch(1);
    connect(m_speichern, &QAbstractButton::clicked, this,
            [this] { detach(speichernGedrueckt(), this, QStringLiteral("Halter speichern")); });
    knoepfe->addWidget(m_speichern);
    spalte->addLayout(knoepfe);
    m_name->setFocus();
}

EvuContact HalterNichtGefundenDialog::halterAus(const QString& name, const QString& vkm, const QString& email)
{
    const QString adresse = email.trimmed();
    return EvuContact(QString(), name.trimmed(), vkm.trimmed(), adresse.isEmpty() ? QStringList() : QStringList{adresse},
                      {}, {}, {}, QStringLiteral("System"));
}

void HalterNichtGefundenDialog::reject()
{
    // Not while the keeper is being stored: it would be stored all the same.
    if (!m_speichert)
        QDialog::reject();
}

void HalterNichtGefundenDialog::setSpeichert(bool an)
{
    m_speichert = an;
    m_abbrechen->setEnabled(!an);
    m_speichern->setEnabled(!an);
    m_laeuft->setVisible(an);
}

QCoro::Task<void> HalterNichtGefundenDialog::speichernGedrueckt()
{
    QPointer<HalterNichtGefundenDialog> self(this);
    const QString name = m_name->text().trimmed();
    m_pflicht->setVisible(name.isEmpty());
    if (name.isEmpty() || m_speichert)
        co_return;
    const EvuContact halter = halterAus(name, m_vkm->text(), m_email->text());
    setSpeichert(true);
    bool fertig = false;
    try {
        if (m_speichernAktion) {
            QCoro::Task<void> speichern = m_speichernAktion(halter);
            co_await std::move(speichern);
        }
        fertig = true;
    } catch (...) {
        fertig = false;
    }
    if (!self)
        co_return;
    setSpeichert(false);
    if (fertig)
        accept();
}

HalterManuellDialog::HalterManuellDialog(QString suchtext, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("halterManuell"));
    const QString titel = sdText("Halter manuell erfassen");
    setWindowTitle(titel);
    setMinimumWidth(380);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 20, 24, 16);
    spalte->setSpacing(8);
    spalte->addWidget(VeylStyle::label(titel, "titleLarge", this));
    spalte->addWidget(sdHinweis(sdText("Halter nicht gefunden? Erfassen Sie ihn hier neu."), this));
    m_name = sdFeld(spalte, this, sdText("Name des Halters / EVU"), QStringLiteral("name"), suchtext);
    m_pflicht = sdPflicht(this);
    spalte->addWidget(m_pflicht);
    m_email = sdFeld(spalte, this, sdText("E-Mail (für Schadprotokolle)"), QStringLiteral("email"), QString());
    m_email->setPlaceholderText(sdText("optional"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_abbrechen = VeylStyle::textButton(sdText("Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("abbrechen"));
    m_abbrechen->setAutoDefault(false);
    connect(m_abbrechen, &QAbstractButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(m_abbrechen);
    m_uebernehmen = VeylStyle::filledButton(sdText("Übernehmen"), this);
    m_uebernehmen->setObjectName(QStringLiteral("uebernehmen"));
    m_uebernehmen->setDefault(true);
    connect(m_uebernehmen, &QAbstractButton::clicked, this, &HalterManuellDialog::uebernehmenGedrueckt);
    knoepfe->addWidget(m_uebernehmen);
    spalte->addLayout(knoepfe);
    m_name->setFocus();
}

void HalterManuellDialog::uebernehmenGedrueckt()
{
    const QString name = m_name->text().trimmed();
    m_pflicht->setVisible(name.isEmpty());
    if (name.isEmpty())
        return;
    m_ergebnis = HalterNichtGefundenDialog::halterAus(name, QString(), m_email->text());
    accept();
}

} // namespace veyl::legacy::wagon_list_pro
