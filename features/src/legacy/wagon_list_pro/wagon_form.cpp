#include "legacy/wagon_list_pro/wagon_form.h"

#include "legacy/wagon_list_pro/avv_auswahl.h"
#include "legacy/wagon_list_pro/damage_history.h"
#include "legacy/wagon_list_pro/gelieferte_datei.h"
#include "legacy/wagon_list_pro/line_category_calculator.h"
#include "legacy/wagon_list_pro/living_effekte.h"
#include "legacy/wagon_list_pro/living_ui.h"
#include "legacy/wagon_list_pro/scan_flow_runner.h"
#include "legacy/wagon_list_pro/scan_ki_anbindung.h"
#include "legacy/wagon_list_pro/wagenliste_dialoge.h"
#include "legacy/wagon_list_pro/wagon_ai_service.h"
#include "legacy/wagon_list_pro/wagon_number_recognition.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_controls.h"
#include "components/veyl_navigation.h"
#include "components/veyl_pickers.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "home/catalog/page_factories.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor kBlau(0x44, 0x8A, 0xFF);    // blue accent
const QColor kRotAkzent(0xFF, 0x52, 0x52);
const QColor kRot400(0xEF, 0x53, 0x50);
const QColor kGruen400(0x66, 0xBB, 0x6A);
const QColor kOrange(0xFB, 0x8C, 0x00);
const QColor kIndigo(0x3F, 0x51, 0xB5);
const QColor kGruen(0x43, 0xA0, 0x47);
const QColor kBlauGrau(0x60, 0x7D, 0x8B);
const QColor kBlauGrau600(0x54, 0x6E, 0x7A);
const QColor kCyan(0x18, 0xFF, 0xFF);

const QRegularExpression& verboteneZeichen()
{
    static const QRegularExpression re(QStringLiteral("[<>{}\\[\\]\\\\/;]"));
    return re;
}

QString rgba(const QColor& c, double alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

QLabel* abschnitt(const QString& titel, const QColor& farbe, QWidget* parent)
{
    auto* label = new QLabel(titel.toUpper(), parent);
    label->setStyleSheet(QStringLiteral("font-size:12pt;font-weight:900;letter-spacing:1.2px;color:%1;")
                             .arg(farbe.name()));
    return label;
}

QHBoxLayout* reihe(std::initializer_list<QWidget*> teile)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* teil : teile)
        row->addWidget(teil, 1);
    return row;
}

QWidget* alsWidget(QLayout* layout, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setLayout(layout);
    return w;
}

QWidget* trenner(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setFixedHeight(40);
    auto* spalte = new QVBoxLayout(box);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* linie = new QFrame(box);
    linie->setObjectName(QStringLiteral("kartenLinie"));
    linie->setFixedHeight(1);
    spalte->addWidget(linie, 0, Qt::AlignVCenter);
    return box;
}

QIcon icon(const QString& name, const QColor& farbe, int groesse = 20)
{
    return VeylIcons::icon(name, farbe, groesse);
}

// A full page from the page registry over the window; its result is its
// "ergebnis" property when it closes.
QCoro::Task<std::optional<QString>> vollseite(QPointer<QWidget> context, VeylPageRequest request)
{
    QWidget* fenster = VeylContext::appWindow(context);
    QPointer<QDialog> dialog = new QDialog(fenster);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* spalte = new QVBoxLayout(dialog);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new VeylAppBar(request.title, dialog);
    auto* zurueck = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), leiste);
    QObject::connect(zurueck, &QAbstractButton::clicked, dialog, &QDialog::reject);
    leiste->setLeading(zurueck);
    spalte->addWidget(leiste);
    QWidget* seite = VeylPageFactories::instance().build(request, dialog);
    spalte->addWidget(seite, 1);
    if (fenster)
        dialog->resize(fenster->size());
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QString> ergebnis;
    if (dialog && seite && seite->property("ergebnis").isValid())
        ergebnis = seite->property("ergebnis").toString();
    if (dialog)
        dialog->deleteLater();
    co_return ergebnis;
}

void standardUmgebung(WagonFormUmgebung& u, const std::shared_ptr<WagonAiService>& ai)
{
    if (!u.jetzt)
        u.jetzt = [] { return QDateTime::currentDateTime(); };
    if (!u.luCheckliste)
        u.luCheckliste = [](QPointer<QWidget> context, QString nummer, VeylMap wagen) {
            return vollseite(context, {QStringLiteral("LuChecklistWizard"),
                                       {{QStringLiteral("wagennummer"), nummer},
                                        {QStringLiteral("wagen"), wagen.keys()},
                                        {QStringLiteral("luType"), QStringLiteral("rev")}},
                                       QStringLiteral("Lauffähigkeitsuntersuchung (Revision)"),
                                       QStringLiteral("luChecklist")});
        };
    if (!u.ueberladungCheckliste)
        u.ueberladungCheckliste = [](QPointer<QWidget> context, QString nummer, double prozent, VeylMap,
                                     QString versand, QString bestimmung) {
            return vollseite(context, {QStringLiteral("OverloadChecklistWizard"),
                                       {{QStringLiteral("wagennummer"), nummer},
                                        {QStringLiteral("ueberladungProzent"), prozent},
                                        {QStringLiteral("versandbahnhof"), versand},
                                        {QStringLiteral("bestimmungsbahnhof"), bestimmung}},
                                       QStringLiteral("Prüfung Überladung"), QStringLiteral("overloadChecklist")});
        };
    if (!u.profilRechner)
        u.profilRechner = [](QPointer<QWidget> context) -> QCoro::Task<void> {
            VeylPageRequest seite{QStringLiteral("IntermodalProfileCalculatorPage"), {},
                                  QStringLiteral("Profil-Rechner"), QStringLiteral("intermodalProfile")};
            co_await vollseite(context, std::move(seite));
        };
    if (!u.datumWaehlen)
        u.datumWaehlen = [](QPointer<QWidget> context, QDate anfang) {
            return showVeylDatePicker(context, anfang, QDate(2000, 1, 1), QDate(2100, 1, 1));
        };
    if (!u.halterDatei)
        u.halterDatei = [] { return GelieferteDatei::json(QStringLiteral("avv_evu.json")); };
    if (!u.fotoFrage || !u.ki) {
        ScanKiAnbindung anbindung = ScanKiAnbindung::ueber(ai);
        if (!u.fotoFrage)
            u.fotoFrage = std::move(anbindung.fotoFrage);
        if (!u.ki)
            u.ki = std::move(anbindung.auskunft);
    }
    if (!u.textLesen)
        u.textLesen = [](QString pfad) -> QCoro::Task<std::optional<QString>> {
            VeylTextRecognizer erkenner;
            std::optional<QString> text;
            std::exception_ptr fehler;
            try {
                text = co_await erkenner.readFile(pfad);
            } catch (...) {
                fehler = std::current_exception();
            }
            co_await erkenner.stop();
            if (fehler)
                std::rethrow_exception(fehler);
            co_return text;
        };
    if (!u.schadhistorie)
        u.schadhistorie = [](QPointer<QWidget> context, QString mandant, QString nummer) {
            return showDamageHistoryDialog(std::move(context), std::move(mandant), std::move(nummer));
        };
    if (!u.mandant)
        u.mandant = [] {
            const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>();
            const std::optional<compat::AppUser> user = auth ? auth->appUser() : std::nullopt;
            return user ? user->tenantId : QString();
        };
}

} // namespace

WagonForm::WagonForm(WagonFormEingaben eingaben, WagonFormUmgebung umgebung, QWidget* parent)
    : QWidget(parent),
      m_eingaben(std::move(eingaben)),
      m_umgebung(std::move(umgebung)),
      m_zustand(m_eingaben.wagon),
      m_aiService(std::make_shared<WagonAiService>()),
      m_lebt(std::make_shared<bool>(true))
{
    standardUmgebung(m_umgebung, m_aiService);
    if (m_eingaben.wagon.gewichtLadung > 0)
        m_zustand.containerInitial(m_eingaben.wagon.gewichtLadung);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    aussen->addWidget(scroll);
    auto* inhalt = new QWidget(scroll);
    inhalt->setObjectName(QStringLiteral("wagonFormInhalt"));
    scroll->setWidget(inhalt);
    m_karten = new QBoxLayout(QBoxLayout::TopToBottom, inhalt);
    m_karten->setContentsMargins(16, 24, 16, 80);
    m_karten->setSpacing(24);

    const auto karte = [&](const QString& titel, const QString& iconName, QWidget*& ziel) {
        auto* k = new QFrame(inhalt);
        k->setObjectName(QStringLiteral("wagonFormKarte"));
        auto* spalte = new QVBoxLayout(k);
        spalte->setContentsMargins(20, 20, 20, 20);
        spalte->setSpacing(8);
        auto* kopf = new QHBoxLayout;
        auto* ic = new QLabel(k);
        ic->setObjectName(QStringLiteral("kartenIcon"));
        ic->setProperty("iconName", iconName);
        kopf->addWidget(ic);
        auto* t = new QLabel(titel, k);
        t->setObjectName(QStringLiteral("kartenTitel"));
        kopf->addWidget(t, 1);
        spalte->addLayout(kopf);
        auto* linie = new QFrame(k);
        linie->setObjectName(QStringLiteral("kartenLinie"));
        linie->setFixedHeight(1);
        spalte->addWidget(linie);
        auto* schatten = new QGraphicsDropShadowEffect(k);
        schatten->setBlurRadius(20);
        schatten->setOffset(0, 4);
        k->setGraphicsEffect(schatten);
        ziel = k;
        return spalte;
    };
    baueStammdaten(karte(QStringLiteral("Stammdaten & Auslastung"), QStringLiteral("info_outline"), m_stammKarte));
    baueBearbeitung(karte(QStringLiteral("Bearbeitungsdaten"), QStringLiteral("edit_note"), m_bearbKarte));
    m_karten->addWidget(m_stammKarte, 1, Qt::AlignTop);
    m_karten->addWidget(m_bearbKarte, 1, Qt::AlignTop);

    m_overlay = new QWidget(this);
    m_overlay->setObjectName(QStringLiteral("scanOverlay"));
    // Takes the keyboard too while a scan is evaluated.
    m_overlay->setFocusPolicy(Qt::StrongFocus);
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    m_overlay->setStyleSheet(QStringLiteral("#scanOverlay{background:rgba(0,0,0,140);}"));
    auto* ov = new QVBoxLayout(m_overlay);
    ov->addStretch(1);
    auto* rad = new VeylCircularProgress(40, 4, m_overlay);
    ov->addWidget(rad, 0, Qt::AlignHCenter);
    ov->addSpacing(18);
    auto* busy = new QLabel(kBusyText, m_overlay);
    busy->setStyleSheet(QStringLiteral("color:white;font-size:15pt;font-weight:600;"));
    ov->addWidget(busy, 0, Qt::AlignHCenter);
    ov->addStretch(1);
    m_overlay->hide();

    felderAusZustand();
    anzeigen();
    detach(loadEvuHalterData(), this, QStringLiteral("Halterliste"));
}

WagonForm::~WagonForm()
{
    *m_lebt = false;
}

void WagonForm::setWagon(WagonData wagon)
{
    m_zustand.setWagon(std::move(wagon));
    anzeigen();
}

void WagonForm::setZug(QList<WagonData> wagonList, double trainWeight, int wagonIndex)
{
    m_eingaben.wagonList = std::move(wagonList);
    m_eingaben.trainWeight = trainWeight;
    m_eingaben.wagonIndex = wagonIndex;
    anzeigen();
}

QDateTime WagonForm::jetzt() const
{
    return m_umgebung.jetzt();
}

// --- building

QWidget* WagonForm::feldBauen(WfFeld feld, const QString& label, bool isNum, int maxLength, QWidget* suffix)
{
    const int i = static_cast<int>(feld);
    auto* box = new QWidget(this);
    auto* spalte = new QVBoxLayout(box);
    spalte->setContentsMargins(0, 0, 0, 12);
    spalte->setSpacing(2);
    auto* titel = new QLabel(label, box);
    titel->setStyleSheet(QStringLiteral("font-size:13pt;"));
    spalte->addWidget(titel);
    auto* edit = new QLineEdit(box);
    edit->setObjectName(QStringLiteral("feld_%1").arg(i));
    edit->setAccessibleName(label);
    if (isNum)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edit));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);
    zeile->addWidget(edit, 1);
    if (suffix)
        zeile->addWidget(suffix);
    auto* rahmen = new LivingBorder(alsWidget(zeile, box), LivingMode::alertPulse, 12, true, box);
    spalte->addWidget(rahmen);
    auto* hinweis = new QLabel(WagonFormZustand::kUnlesbar, box);
    hinweis->setStyleSheet(QStringLiteral("color:%1;font-size:10pt;font-weight:600;").arg(kRot400.name()));
    hinweis->hide();
    spalte->addWidget(hinweis);
    m_felder[i] = edit;
    m_rahmen[i] = rahmen;
    m_unlesbar[i] = hinweis;

    connect(edit, &QLineEdit::textEdited, this, [this, feld, edit, isNum](const QString& neu) {
        QString text = neu;
        if (!isNum && text.contains(verboteneZeichen())) {
            const int cursor = edit->cursorPosition();
            const int vorher = int(text.size());
            text.remove(verboteneZeichen());
            edit->setText(text);
            edit->setCursorPosition(std::max(0, cursor - (vorher - int(text.size()))));
        }
        if (text == m_zustand.text(feld) && text != neu)
            return;
        m_zustand.setText(feld, text);
        update_();
    });
    return box;
}

QWidget* WagonForm::suchFeldBauen(WfFeld feld, const QString& label, std::function<void()> aktion)
{
    auto* lupe = new QPushButton(this);
    lupe->setIcon(icon(QStringLiteral("search"), kBlauGrau));
    lupe->setFlat(true);
    lupe->setFocusPolicy(Qt::NoFocus);
    QWidget* box = feldBauen(feld, label, false, 0, lupe);
    QLineEdit* edit = m_felder[static_cast<int>(feld)];
    edit->setReadOnly(true);
    edit->installEventFilter(this);
    connect(lupe, &QPushButton::clicked, this, aktion);
    m_suchAktionen.insert(edit, std::move(aktion));
    return box;
}

QPushButton* WagonForm::scanKnopf(const QString& name, const QString& tooltip, std::function<QCoro::Task<void>()> aktion)
{
    auto* knopf = new QPushButton(this);
    knopf->setObjectName(name);
    knopf->setIcon(icon(QStringLiteral("photo_camera"), kBlau));
    knopf->setToolTip(tooltip);
    knopf->setFlat(true);
    knopf->setFixedSize(36, 36);
    connect(knopf, &QPushButton::clicked, this, [this, aktion] {
        if (!m_scanBusy)
            detach(aktion(), this, QStringLiteral("Scan"));
    });
    m_scanKnoepfe << knopf;
    return knopf;
}

QPushButton* WagonForm::knopf(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void WagonForm::baueStammdaten(QVBoxLayout* k)
{
    QWidget* p = m_stammKarte;
    auto* komplett = new QPushButton(QStringLiteral("Alle Anschriften scannen"), p);
    komplett->setObjectName(QStringLiteral("komplettScan"));
    komplett->setIcon(icon(QStringLiteral("document_scanner"), Qt::white));
    komplett->setMinimumHeight(44);
    komplett->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;font-weight:600;border-radius:10px;}"
                                           "QPushButton:disabled{background:%2;}")
                                .arg(kBlau.name(), kBlauGrau.name()));
    connect(komplett, &QPushButton::clicked, this, &WagonForm::starteKomplettScan);
    m_scanKnoepfe << komplett;
    k->addWidget(komplett);
    k->addSpacing(16);
    k->addWidget(abschnitt(QStringLiteral("Allgemein"), kBlau, p));
    k->addWidget(feldBauen(WfFeld::gattung, QStringLiteral("Gattung"), false));

    const auto wahl = [this, p](const QString& label, QComboBox*& ziel) {
        auto* box = new QWidget(p);
        auto* spalte = new QVBoxLayout(box);
        spalte->setContentsMargins(0, 0, 0, 12);
        spalte->setSpacing(2);
        auto* titel = new QLabel(label, box);
        titel->setStyleSheet(QStringLiteral("font-size:13pt;"));
        spalte->addWidget(titel);
        ziel = new QComboBox(box);
        ziel->setAccessibleName(label);
        ziel->setMinimumHeight(40);
        ziel->setStyleSheet(QStringLiteral("QComboBox{font-size:14pt;color:%1;border:1px solid %2;border-radius:12px;"
                                           "padding:4px 10px;}QComboBox:focus{border:2px solid %1;}")
                                .arg(kBlau.name(), rgba(QColor(0x9E, 0x9E, 0x9E), 0.2)));
        spalte->addWidget(ziel);
        return box;
    };
    QWidget* achsen = wahl(QStringLiteral("Achsen"), m_achsen);
    for (int n : WagonFormZustand::achsenOptionen())
        m_achsen->addItem(QString::number(n), n);
    connect(m_achsen, &QComboBox::activated, this, [this](int index) {
        m_zustand.achsen = m_achsen->itemData(index).toInt();
        update_();
    });
    k->addLayout(reihe({achsen, feldBauen(WfFeld::luep, QStringLiteral("LüP (m)"))}));

    auto* leerScan = scanKnopf(QStringLiteral("scanLeergewicht"), QStringLiteral("Leergewicht/Fstb. scannen"),
                               [this] { return scanLoadLimit(); });
    auto* maxScan = scanKnopf(QStringLiteral("scanMaxLadung"), QStringLiteral("Max. Ladung scannen"),
                              [this] { return scanMaxLoad(); });
    k->addLayout(reihe({feldBauen(WfFeld::leergewicht, QStringLiteral("Leergewicht (t)"), true, 0, leerScan),
                        feldBauen(WfFeld::maxLadung, QStringLiteral("Max Ladung (t)"), true, 0, maxScan)}));

    QWidget* sohle = wahl(QStringLiteral("Bremssohle"), m_bremssohle);
    for (const QString& s : WagonFormZustand::bremssohlenOptionen())
        m_bremssohle->addItem(s, s);
    connect(m_bremssohle, &QComboBox::activated, this, [this](int index) {
        m_zustand.bremssohle = m_bremssohle->itemData(index).toString();
        update_();
    });
    QWidget* ventile = wahl(QStringLiteral("Ventile"), m_ventile);
    for (int n : WagonFormZustand::ventilOptionen())
        m_ventile->addItem(QString::number(n), n);
    connect(m_ventile, &QComboBox::activated, this, [this](int index) {
        m_zustand.steuerventile = m_ventile->itemData(index).toInt();
        update_();
    });
    k->addLayout(reihe({sohle, ventile}));
    QWidget* fstb = wahl(QStringLiteral("Fstb. Art"), m_fstb);
    for (const QString& s : WagonFormZustand::fstbOptionen())
        m_fstb->addItem(s, s);
    connect(m_fstb, &QComboBox::activated, this, [this](int index) {
        m_zustand.fstbArt = m_fstb->itemData(index).toString();
        update_();
    });
    k->addLayout(reihe({fstb, feldBauen(WfFeld::feststellbremseKn, QStringLiteral("Fstb. (kN)"))}));
    k->addSpacing(12);

    auto* halterTitel = new QLabel(QStringLiteral("Halterdaten"), p);
    halterTitel->setStyleSheet(QStringLiteral("color:grey;font-weight:bold;"));
    k->addWidget(halterTitel);
    k->addSpacing(8);
    k->addWidget(suchFeldBauen(WfFeld::halter, QStringLiteral("Halter Name"),
                               [this] { detach(halterSuchen(), this, QStringLiteral("Haltersuche")); }));
    auto* mailScan = scanKnopf(QStringLiteral("scanHalterEmail"), QStringLiteral("Halter-Anschrift scannen"),
                               [this] { return scanHalterEmail(); });
    k->addWidget(feldBauen(WfFeld::halterEmail, QStringLiteral("Halter E-Mail"), false, 0, mailScan));
    k->addWidget(revisionsZeile());
    k->addWidget(trenner(p));

    auto* bremsKopf = new QHBoxLayout;
    bremsKopf->addWidget(abschnitt(QStringLiteral("Bremsdaten"), kBlau, p));
    bremsKopf->addStretch(1);
    auto* tafel = new QPushButton(QStringLiteral("Bremstafel scannen"), p);
    tafel->setObjectName(QStringLiteral("scanBremstafel"));
    tafel->setIcon(icon(QStringLiteral("photo_camera"), kBlau));
    tafel->setFlat(true);
    tafel->setStyleSheet(QStringLiteral("color:%1;").arg(kBlau.name()));
    connect(tafel, &QPushButton::clicked, this, [this] {
        if (!m_scanBusy)
            detach(scanBrakeSwitch(), this, QStringLiteral("Scan"));
    });
    m_scanKnoepfe << tafel;
    bremsKopf->addWidget(tafel);
    k->addLayout(bremsKopf);

    const auto schalter = [p](const QString& text, QAbstractButton*& ziel, const QString& unter = {}) {
        auto* zeile = new QHBoxLayout;
        auto* texte = new QVBoxLayout;
        auto* t = new QLabel(text, p);
        t->setStyleSheet(QStringLiteral("font-size:13pt;font-weight:600;"));
        texte->addWidget(t);
        if (!unter.isEmpty()) {
            auto* u = new QLabel(unter, p);
            u->setStyleSheet(QStringLiteral("color:grey;"));
            texte->addWidget(u);
        }
        zeile->addLayout(texte, 1);
        ziel = new VeylSwitch(p);
        ziel->setCheckable(true);
        ziel->setAccessibleName(text);
        zeile->addWidget(ziel);
        return alsWidget(zeile, p);
    };
    k->addWidget(schalter(QStringLiteral("Automatische Lastabbremsung?"), m_autoSchalter));
    connect(m_autoSchalter, &QAbstractButton::clicked, this, [this](bool an) {
        m_zustand.autoLastabbremsung = an;
        update_();
    });
    m_autoTeil = feldBauen(WfFeld::maxBremsgewichtAuto, QStringLiteral("Max. Bremsgewicht (t)"));
    k->addWidget(m_autoTeil);
    m_manuellTeil = new QWidget(p);
    auto* man = new QVBoxLayout(m_manuellTeil);
    man->setContentsMargins(0, 0, 0, 0);
    man->addWidget(schalter(QStringLiteral("3-stufiger Lastwechsel?"), m_dreiSchalter, QStringLiteral("Sonst 2-stufig")));
    connect(m_dreiSchalter, &QAbstractButton::clicked, this, [this](bool an) {
        m_zustand.dreistufig = an;
        update_();
    });
    man->addSpacing(8);
    m_dreiTeil = new QWidget(m_manuellTeil);
    auto* drei = new QVBoxLayout(m_dreiTeil);
    drei->setContentsMargins(0, 0, 0, 0);
    drei->addLayout(reihe({feldBauen(WfFeld::man3Leer, QStringLiteral("Leer")),
                           feldBauen(WfFeld::man3Teil, QStringLiteral("Teil")),
                           feldBauen(WfFeld::man3Voll, QStringLiteral("Voll"))}));
    drei->addLayout(reihe({feldBauen(WfFeld::man3Umst1, QStringLiteral("Umst 1")),
                           feldBauen(WfFeld::man3Umst2, QStringLiteral("Umst 2"))}));
    man->addWidget(m_dreiTeil);
    m_zweiTeil = new QWidget(m_manuellTeil);
    auto* zwei = new QVBoxLayout(m_zweiTeil);
    zwei->setContentsMargins(0, 0, 0, 0);
    zwei->addLayout(reihe({feldBauen(WfFeld::man2Leer, QStringLiteral("Leer")),
                           feldBauen(WfFeld::man2Bel, QStringLiteral("Beladen"))}));
    zwei->addWidget(feldBauen(WfFeld::man2Umst, QStringLiteral("Umst")));
    man->addWidget(m_zweiTeil);
    k->addWidget(m_manuellTeil);

    k->addWidget(trenner(p));
    k->addWidget(abschnitt(QStringLiteral("Berechnete Auslastung"), kBlau, p));
    const auto kachel = [p](const QString& label, QLabel*& wert, QLabel** iconZiel = nullptr) {
        auto* zeile = new QHBoxLayout;
        if (iconZiel) {
            *iconZiel = new QLabel(p);
            zeile->addWidget(*iconZiel);
        }
        auto* l = new QLabel(label + u':', p);
        l->setStyleSheet(QStringLiteral("font-size:13pt;font-weight:bold;"));
        zeile->addWidget(l);
        zeile->addStretch(1);
        wert = new QLabel(p);
        wert->setStyleSheet(QStringLiteral("font-weight:600;"));
        zeile->addWidget(wert);
        return alsWidget(zeile, p);
    };
    k->addWidget(kachel(QStringLiteral("Streckenklasse"), m_klasse, &m_klasseIcon));
    k->addWidget(kachel(QStringLiteral("Radsatzlast"), m_radsatz));
    k->addWidget(kachel(QStringLiteral("Meterlast"), m_meter));

    auto* auslastung = new QHBoxLayout;
    auto* waage = new QLabel(p);
    waage->setPixmap(icon(QStringLiteral("scale"), kBlauGrau).pixmap(20, 20));
    auslastung->addWidget(waage);
    auto* al = new QLabel(QStringLiteral("Auslastung:"), p);
    al->setStyleSheet(QStringLiteral("font-size:13pt;font-weight:bold;"));
    auslastung->addWidget(al);
    auslastung->addStretch(1);
    auto* indikator = new QVBoxLayout;
    indikator->setSpacing(2);
    m_auslastungText = new QLabel(p);
    m_auslastungText->setAlignment(Qt::AlignCenter);
    indikator->addWidget(m_auslastungText);
    m_auslastungBalken = new QFrame(p);
    m_auslastungBalken->setFixedSize(120, 8);
    m_auslastungBalken->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;").arg(kBlauGrau600.name()));
    m_auslastungFuellung = new QFrame(m_auslastungBalken);
    m_auslastungFuellung->setFixedHeight(8);
    indikator->addWidget(m_auslastungBalken);
    auslastung->addLayout(indikator);
    k->addLayout(auslastung);
    k->addSpacing(12);

    auto* vorschau = new QFrame(p);
    vorschau->setObjectName(QStringLiteral("bremsVorschau"));
    vorschau->setStyleSheet(QStringLiteral("#bremsVorschau{background:%1;border:1px solid %2;border-radius:16px;}")
                                .arg(rgba(kBlau, 0.05), rgba(kBlau, 0.2)));
    auto* vz = new QHBoxLayout(vorschau);
    vz->setContentsMargins(12, 12, 12, 12);
    auto* vi = new QLabel(vorschau);
    vi->setPixmap(icon(QStringLiteral("autorenew"), kBlau).pixmap(20, 20));
    vz->addWidget(vi);
    auto* vt = new QVBoxLayout;
    auto* kopf = new QLabel(QStringLiteral("AKTIVES BREMSGEWICHT"), vorschau);
    kopf->setStyleSheet(QStringLiteral("font-size:10pt;font-weight:bold;color:%1;border:none;").arg(kBlau.name()));
    vt->addWidget(kopf);
    m_bremsZustand = new QLabel(vorschau);
    m_bremsZustand->setWordWrap(true);
    vt->addWidget(m_bremsZustand);
    vz->addLayout(vt, 1);
    m_bremsGewicht = new QLabel(vorschau);
    m_bremsGewicht->setStyleSheet(
        QStringLiteral("font-size:18pt;font-weight:900;color:%1;border:none;").arg(kBlau.name()));
    vz->addWidget(m_bremsGewicht);
    k->addWidget(vorschau);
}

QWidget* WagonForm::revisionsZeile()
{
    auto* box = new QWidget(m_stammKarte);
    auto* spalte = new QVBoxLayout(box);
    spalte->setContentsMargins(0, 0, 0, 12);
    spalte->setSpacing(4);
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(8);
    m_revisionRahmen = new QFrame(box);
    m_revisionRahmen->setObjectName(QStringLiteral("revisionRahmen"));
    auto* innen = new QVBoxLayout(m_revisionRahmen);
    innen->setContentsMargins(10, 4, 10, 4);
    innen->setSpacing(0);
    auto* titel = new QLabel(QStringLiteral("Nächste Revision"), m_revisionRahmen);
    titel->setStyleSheet(QStringLiteral("font-size:11pt;border:none;"));
    innen->addWidget(titel);
    auto* wert = new QHBoxLayout;
    auto* edit = new QLineEdit(m_revisionRahmen);
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;font-weight:500;}"));
    edit->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    edit->setObjectName(QStringLiteral("feld_%1").arg(static_cast<int>(WfFeld::revision)));
    edit->installEventFilter(this);
    m_felder[static_cast<int>(WfFeld::revision)] = edit;
    m_suchAktionen.insert(edit, [this] { detach(revisionWaehlen(), this, QStringLiteral("Revision")); });
    wert->addWidget(edit, 1);
    m_revisionIcon = new QLabel(m_revisionRahmen);
    wert->addWidget(m_revisionIcon);
    innen->addLayout(wert);
    zeile->addWidget(m_revisionRahmen, 1);
    zeile->addWidget(scanKnopf(QStringLiteral("scanRevision"), QStringLiteral("Revisionsdatum scannen"),
                               [this] { return scanRevision(); }));
    auto* lu = new QPushButton(QStringLiteral("LU STARTEN"), box);
    lu->setObjectName(QStringLiteral("luStartenRevision"));
    lu->setIcon(icon(QStringLiteral("checklist"), Qt::white));
    lu->setMinimumHeight(48);
    lu->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;font-size:11pt;font-weight:bold;"
                                     "border-radius:8px;padding:0 10px;}")
                          .arg(kRotAkzent.name()));
    connect(lu, &QPushButton::clicked, this, [this] { detach(luStarten(), this, QStringLiteral("LU")); });
    zeile->addWidget(lu);
    spalte->addLayout(zeile);
    m_revisionStatus = new QLabel(box);
    m_revisionStatus->setWordWrap(true);
    spalte->addWidget(m_revisionStatus);
    return box;
}

void WagonForm::baueBearbeitung(QVBoxLayout* k)
{
    QWidget* p = m_bearbKarte;
    auto* pruefen = new QPushButton(QStringLiteral("PRÜFEN"), p);
    pruefen->setObjectName(QStringLiteral("pruefen"));
    pruefen->setIcon(icon(QStringLiteral("warning"), Qt::white));
    pruefen->setMinimumHeight(48);
    pruefen->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;font-size:11pt;font-weight:bold;"
                                          "border-radius:8px;padding:0 10px;}")
                               .arg(kOrange.name()));
    connect(pruefen, &QPushButton::clicked, this, [this] { detach(ueberladungPruefen(), this, QStringLiteral("LU")); });
    auto* ladung = new QHBoxLayout;
    ladung->addWidget(feldBauen(WfFeld::ladung, QStringLiteral("Gesamt-Ladungsgewicht (t)")), 1);
    ladung->addWidget(pruefen, 0, Qt::AlignTop);
    k->addLayout(ladung);

    m_containerBereich = new QWidget(p);
    auto* cb = new QVBoxLayout(m_containerBereich);
    cb->setContentsMargins(0, 16, 0, 0);
    m_containerZeilen = new QVBoxLayout;
    cb->addLayout(m_containerZeilen);
    auto* hinzu = new QPushButton(QStringLiteral("Container hinzufügen"), m_containerBereich);
    hinzu->setObjectName(QStringLiteral("containerHinzufuegen"));
    hinzu->setIcon(icon(QStringLiteral("add"), kBlau));
    hinzu->setMinimumHeight(40);
    connect(hinzu, &QPushButton::clicked, this, &WagonForm::containerHinzufuegen);
    cb->addWidget(hinzu);
    k->addWidget(m_containerBereich);

    auto* modus = new QPushButton(p);
    modus->setObjectName(QStringLiteral("containerModus"));
    modus->setFlat(true);
    modus->setStyleSheet(QStringLiteral("font-size:12pt;color:%1;").arg(kBlau.name()));
    connect(modus, &QPushButton::clicked, this, &WagonForm::containerModusUmschalten);
    k->addWidget(modus, 0, Qt::AlignRight);
    k->addSpacing(8);
    k->addWidget(feldBauen(WfFeld::bemerkung, QStringLiteral("Bemerkungen"), false));

    auto* historie = new QPushButton(QStringLiteral("Schadhistorie"), p);
    historie->setObjectName(QStringLiteral("schadhistorie"));
    historie->setIcon(icon(QStringLiteral("history"), kBlau));
    connect(historie, &QPushButton::clicked, this,
            [this] { detach(schadhistorieZeigen(), this, QStringLiteral("Schadhistorie")); });
    k->addWidget(historie, 0, Qt::AlignLeft);
    k->addSpacing(8);

    auto* profil = new QHBoxLayout;
    for (const QString& art : {QStringLiteral("P"), QStringLiteral("C")}) {
        auto* b = new QPushButton(art, p);
        b->setObjectName(QStringLiteral("profil") + art);
        b->setCheckable(true);
        b->setFixedSize(48, 48);
        connect(b, &QPushButton::clicked, this, [this, art] { profilArtSetzen(art); });
        profil->addWidget(b, 0, Qt::AlignTop);
    }
    profil->addSpacing(8);
    auto* rechner = new QPushButton(p);
    rechner->setObjectName(QStringLiteral("profilRechner"));
    rechner->setIcon(icon(QStringLiteral("calculate"), kBlau));
    rechner->setToolTip(QStringLiteral("Profil-Rechner öffnen"));
    rechner->setFlat(true);
    connect(rechner, &QPushButton::clicked, this,
            [this] { detach(profilRechnerOeffnen(), this, QStringLiteral("Profil-Rechner")); });
    profil->addWidget(feldBauen(WfFeld::sendungsprofil, QStringLiteral("Sendungsprofil (Zahl)"), true, 2, rechner), 1);
    k->addLayout(profil);
    k->addSpacing(8);

    k->addWidget(abschnitt(QStringLiteral("Individuelle Bremsstellung"), kBlau, p));
    auto* pg = new QHBoxLayout;
    pg->addStretch(1);
    for (const QString& s : {QStringLiteral("P"), QStringLiteral("G")}) {
        auto* b = new QPushButton(s, p);
        b->setObjectName(QStringLiteral("bremsstellung") + s);
        b->setCheckable(true);
        b->setMinimumSize(80, 40);
        connect(b, &QPushButton::clicked, this, [this, s] { bremsstellungTippen(s); });
        pg->addWidget(b);
    }
    pg->addStretch(1);
    k->addLayout(pg);
    m_autoBremsZeile = new QLabel(p);
    m_autoBremsZeile->setAlignment(Qt::AlignCenter);
    m_autoBremsZeile->setStyleSheet(QStringLiteral("color:grey;font-size:12pt;"));
    k->addWidget(m_autoBremsZeile);
    k->addSpacing(8);

    k->addWidget(suchFeldBauen(WfFeld::bestimmungBhf, QStringLiteral("Bestimmungsbahnhof"),
                               [this] { detach(bahnhofWaehlen(), this, QStringLiteral("Bahnhof")); }));
    auto* ridSuche = new QPushButton(p);
    ridSuche->setObjectName(QStringLiteral("ridSuche"));
    ridSuche->setIcon(icon(QStringLiteral("search"), kBlauGrau));
    ridSuche->setToolTip(QStringLiteral("Im RID-Verzeichnis suchen"));
    ridSuche->setFlat(true);
    connect(ridSuche, &QPushButton::clicked, this, [this] { detach(ridWaehlen(), this, QStringLiteral("RID")); });
    auto* rid = new QHBoxLayout;
    rid->addWidget(feldBauen(WfFeld::rid, QStringLiteral("Sonstiges / RID"), false, 0, ridSuche), 1);
    rid->addWidget(scanKnopf(QStringLiteral("scanGefahrgut"), QStringLiteral("Gefahrgut-Tafel scannen"),
                             [this] { return scanGefahrgutTafel(); }),
                   0, Qt::AlignTop);
    k->addLayout(rid);

    auto* lu = new QPushButton(QStringLiteral("LU STARTEN"), p);
    lu->setObjectName(QStringLiteral("luStarten"));
    lu->setIcon(icon(QStringLiteral("checklist"), Qt::white));
    lu->setMinimumHeight(48);
    lu->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;font-size:11pt;font-weight:bold;"
                                     "border-radius:8px;padding:0 10px;}")
                          .arg(kRotAkzent.name()));
    connect(lu, &QPushButton::clicked, this, [this] { detach(luStarten(), this, QStringLiteral("LU")); });
    auto* schad = new QHBoxLayout;
    schad->addWidget(suchFeldBauen(WfFeld::schad, QStringLiteral("Schadcodes"),
                                   [this] { detach(avvWaehlen(), this, QStringLiteral("AVV")); }),
                     1);
    schad->addWidget(lu, 0, Qt::AlignTop);
    k->addLayout(schad);
    baueContainer();
}

void WagonForm::baueContainer()
{
    while (QLayoutItem* item = m_containerZeilen->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_containerIds.clear();
    m_containerGewichte.clear();
    m_containerHinweise.clear();
    for (int i = 0; i < m_zustand.container.size(); ++i) {
        auto* zeile = new QWidget(m_containerBereich);
        auto* spalte = new QVBoxLayout(zeile);
        spalte->setContentsMargins(0, 0, 0, 12);
        spalte->setSpacing(2);
        auto* r = new QHBoxLayout;
        r->setSpacing(8);
        auto* id = new QLineEdit(m_zustand.container[i].id, zeile);
        id->setPlaceholderText(QStringLiteral("ILU Code / ID %1").arg(i + 1));
        id->setAccessibleName(QStringLiteral("ILU Code / ID %1").arg(i + 1));
        auto* gewicht = new QLineEdit(m_zustand.container[i].gewicht, zeile);
        gewicht->setPlaceholderText(QStringLiteral("Gewicht (t)"));
        gewicht->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), gewicht));
        auto* weg = new QPushButton(zeile);
        weg->setIcon(icon(QStringLiteral("remove_circle_outline"), kRot400));
        weg->setFlat(true);
        weg->setToolTip(QStringLiteral("Entfernen"));
        r->addWidget(id, 2);
        r->addWidget(gewicht, 1);
        r->addWidget(weg);
        spalte->addLayout(r);
        auto* hinweis = new QLabel(WagonFormZustand::kContainerUnplausibel, zeile);
        hinweis->setStyleSheet(QStringLiteral("color:%1;font-size:10pt;font-weight:600;").arg(kRot400.name()));
        hinweis->setVisible(WagonFormZustand::containerUnplausibel(m_zustand.container[i]));
        spalte->addWidget(hinweis);
        m_containerZeilen->addWidget(zeile);
        zeile->show();
        m_containerIds << id;
        m_containerGewichte << gewicht;
        m_containerHinweise << hinweis;
        connect(id, &QLineEdit::textEdited, this, [this, i, id](const QString& text) {
            QString t = text.toUpper();
            t.remove(verboteneZeichen());
            if (t != text) {
                const int c = id->cursorPosition();
                id->setText(t);
                id->setCursorPosition(std::min(c, int(t.size())));
            }
            m_zustand.container[i].id = t;
            m_zustand.containerBerechnen();
            felderAusZustand();
            update_();
        });
        connect(gewicht, &QLineEdit::textEdited, this, [this, i, hinweis](const QString& text) {
            m_zustand.container[i].gewicht = text;
            hinweis->setVisible(WagonFormZustand::containerUnplausibel(m_zustand.container[i]));
            m_zustand.containerBerechnen();
            felderAusZustand();
            update_();
        });
        connect(weg, &QPushButton::clicked, this, [this, i] { containerEntfernen(i); });
    }
}

// --- showing the state

void WagonForm::felderAusZustand()
{
    for (int i = 0; i < kWfFeldAnzahl; ++i) {
        QLineEdit* edit = m_felder[i];
        const QString& text = m_zustand.text(static_cast<WfFeld>(i));
        if (edit && edit->text() != text)
            edit->setText(text);
    }
}

void WagonForm::feldStil(WfFeld feld)
{
    const int i = static_cast<int>(feld);
    QLineEdit* edit = m_felder[i];
    if (!edit || !m_rahmen[i])
        return;
    const bool leer = edit->text().trimmed().isEmpty();
    m_rahmen[i]->setMode(!leer || edit->isReadOnly() ? LivingMode::beam : LivingMode::alertPulse);
    const bool effekt = LivingUi::instance().active() && LivingBorder::zeichnetEffekt();
    const QString rand = effekt ? QStringLiteral("transparent") : rgba(QColor(0x9E, 0x9E, 0x9E), 0.2);
    edit->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid %1;border-radius:12px;padding:8px 10px;"
                                       "font-weight:500;}QLineEdit:focus{border:2px solid %2;}")
                            .arg(rand, effekt ? QStringLiteral("transparent") : kBlau.name()));
    if (m_unlesbar[i])
        m_unlesbar[i]->setVisible(m_zustand.unlesbar(feld));
}

void WagonForm::anzeigen()
{
    const WagonData& w = m_zustand.wagon();
    const VeylColors farben = VeylContext::veylColors(this);
    const bool dunkel = VeylContext::isDarkMode(this);
    const QColor primaer = farben.highlight.base;

    const QString karteStil = QStringLiteral("#wagonFormKarte{background:%1;border:1px solid %2;border-radius:24px;}"
                                             "#kartenTitel{font-size:18pt;font-weight:bold;color:%3;}"
                                             "#kartenLinie{background:%4;border:none;}")
                                  .arg(dunkel ? QStringLiteral("rgba(48,48,48,204)") : QStringLiteral("white"),
                                       rgba(primaer, 0.15), dunkel ? QStringLiteral("white") : QStringLiteral("#212121"),
                                       rgba(farben.divider, farben.divider.alphaF()));
    for (QWidget* karte : {m_stammKarte, m_bearbKarte}) {
        karte->setStyleSheet(karteStil);
        if (auto* schatten = qobject_cast<QGraphicsDropShadowEffect*>(karte->graphicsEffect()))
            schatten->setColor(QColor(primaer.red(), primaer.green(), primaer.blue(), 40));
        for (QLabel* ic : karte->findChildren<QLabel*>(QStringLiteral("kartenIcon")))
            ic->setPixmap(icon(ic->property("iconName").toString(), primaer, 22).pixmap(22, 22));
    }

    // Selections.
    m_achsen->setCurrentIndex(m_achsen->findData(m_zustand.achsenAnzeige()));
    m_ventile->setCurrentIndex(m_ventile->findData(m_zustand.ventileAnzeige()));
    const auto sohle = m_zustand.bremssohleAnzeige();
    m_bremssohle->setCurrentIndex(sohle ? m_bremssohle->findData(*sohle) : -1);
    const auto fstb = m_zustand.fstbAnzeige();
    m_fstb->setCurrentIndex(fstb ? m_fstb->findData(*fstb) : -1);
    m_autoSchalter->setChecked(m_zustand.autoLastabbremsung);
    m_dreiSchalter->setChecked(m_zustand.dreistufig);
    m_autoTeil->setVisible(m_zustand.autoLastabbremsung);
    m_manuellTeil->setVisible(!m_zustand.autoLastabbremsung);
    m_dreiTeil->setVisible(m_zustand.dreistufig);
    m_zweiTeil->setVisible(!m_zustand.dreistufig);
    for (int i = 0; i < kWfFeldAnzahl; ++i)
        feldStil(static_cast<WfFeld>(i));

    // Computed figures, from the record.
    const UicResult uic = UicCalculator::berechneFuerWagen(w);
    m_klasse->setText(uic.klasse);
    m_klasseIcon->setPixmap(
        icon(QStringLiteral("traffic"), uic.klasse == QLatin1String("> E5") ? kRot400 : kGruen400).pixmap(20, 20));
    m_radsatz->setText(QString::number(uic.achslast, 'f', 2) + QStringLiteral(" t"));
    m_meter->setText(QString::number(uic.meterlast, 'f', 2) + QStringLiteral(" t/m"));
    const Auslastung a = WagonFormZustand::auslastung(w.gewichtLadung, w.maxLadung);
    m_auslastungText->setText(a.text);
    const QColor textFarbe = a.ueberladen ? kRot400 : (dunkel ? QColor(255, 255, 255, 178) : QColor(0, 0, 0, 138));
    m_auslastungText->setStyleSheet(QStringLiteral("font-size:10pt;font-weight:bold;color:%1;")
                                        .arg(rgba(textFarbe, textFarbe.alphaF())));
    m_auslastungFuellung->setFixedWidth(int(120 * a.fuellung));
    m_auslastungFuellung->setStyleSheet(
        QStringLiteral("background:%1;border-radius:4px;").arg((a.ueberladen ? kRot400 : kGruen400).name()));
    const BremsVorschau v = m_zustand.bremsVorschau();
    m_bremsZustand->setText(v.zustand);
    m_bremsZustand->setStyleSheet(QStringLiteral("font-size:13pt;font-weight:bold;border:none;color:%1;")
                                      .arg((v.warnung ? farben.warning.base : farben.text).name()));
    m_bremsGewicht->setText(QString::number(v.bremsgewicht, 'f', 1) + QStringLiteral(" t"));

    // Revision row.
    const RevisionsStatus s = m_zustand.revisionsStatus(jetzt());
    QColor statusFarbe = QColor(0x9E, 0x9E, 0x9E);
    if (s.stufe == RevisionsStatus::Stufe::abgelaufen)
        statusFarbe = kRot400;
    else if (s.stufe == RevisionsStatus::Stufe::bald || m_zustand.revisionIntervallUnbekannt)
        statusFarbe = kOrange;
    else if (s.stufe == RevisionsStatus::Stufe::gruen)
        statusFarbe = kGruen;
    const bool mitDatum = s.stufe != RevisionsStatus::Stufe::ohne;
    m_revisionRahmen->setStyleSheet(QStringLiteral("#revisionRahmen{border:%1px solid %2;border-radius:12px;}")
                                        .arg(mitDatum ? 2 : 1)
                                        .arg(mitDatum ? rgba(statusFarbe, 0.5) : rgba(QColor(0x9E, 0x9E, 0x9E), 0.2)));
    m_revisionIcon->setPixmap(icon(QStringLiteral("calendar_today"), statusFarbe).pixmap(20, 20));
    m_revisionStatus->setText(s.text);
    m_revisionStatus->setVisible(!s.text.isEmpty());
    m_revisionStatus->setStyleSheet(QStringLiteral("color:%1;font-size:10pt;font-weight:bold;").arg(statusFarbe.name()));
    knopf(QStringLiteral("luStartenRevision"))->setVisible(s.luNoetig());

    // Processing card.
    knopf(QStringLiteral("pruefen"))->setVisible(m_zustand.ueberladen());
    m_containerBereich->setVisible(m_zustand.containerModus);
    knopf(QStringLiteral("containerHinzufuegen"))->setVisible(m_zustand.container.size() < WagonFormZustand::kMaxContainer);
    // "&&" shows one ampersand on a button.
    knopf(QStringLiteral("containerModus"))
        ->setText(m_zustand.containerModus ? QStringLiteral("Gesamtsumme eingeben")
                                           : QStringLiteral("Containergewichte && ILU einzeln eingeben"));
    feld(WfFeld::ladung)->setReadOnly(m_zustand.containerModus);
    knopf(QStringLiteral("schadhistorie"))
        ->setVisible(!m_zustand.text(WfFeld::schad).trimmed().isEmpty());
    knopf(QStringLiteral("luStarten"))->setVisible(m_zustand.luStartenImSchadcode());
    const QString gewaehlt = QStringLiteral("QPushButton{color:%1;background:%2;font-weight:bold;border:1px solid %1;"
                                            "border-radius:8px;}")
                                 .arg(primaer.name(), rgba(primaer, 0.1));
    const QString frei = QStringLiteral("QPushButton{font-weight:bold;border:1px solid %1;border-radius:8px;}")
                             .arg(rgba(QColor(0x9E, 0x9E, 0x9E), 0.4));
    for (const QString& art : {QStringLiteral("P"), QStringLiteral("C")}) {
        QPushButton* b = knopf(QStringLiteral("profil") + art);
        b->setChecked(m_zustand.profilArt == art);
        b->setStyleSheet(b->isChecked() ? gewaehlt : frei);
    }
    for (const QString& s2 : {QStringLiteral("P"), QStringLiteral("G")}) {
        QPushButton* b = knopf(QStringLiteral("bremsstellung") + s2);
        b->setChecked(w.individuelleBremsstellung == s2);
        b->setStyleSheet(b->isChecked() ? gewaehlt : frei);
    }
    m_autoBremsZeile->setVisible(!w.individuelleBremsstellung);
    if (!w.individuelleBremsstellung)
        m_autoBremsZeile->setText(QStringLiteral("(Aktuell automatisch: ") +
                                  WagonFormZustand::autoBremsstellung(m_eingaben.trainWeight, m_eingaben.wagonList,
                                                                      m_eingaben.wagonIndex) +
                                  u')');
    for (QPushButton* b : std::as_const(m_scanKnoepfe))
        b->setEnabled(!m_scanBusy);
    m_overlay->setVisible(m_scanBusy);
    if (m_scanBusy) {
        m_overlay->setGeometry(rect());
        m_overlay->raise();
        m_overlay->setFocus();
    }
    layoutPruefen();
}

void WagonForm::layoutPruefen()
{
    const QWidget* fenster = VeylContext::appWindow(this);
    const int breite = fenster ? fenster->width() : width();
    m_nebeneinander = breite > 1100;
    m_karten->setDirection(m_nebeneinander ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

bool WagonForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == VeylContext::appWindow(this))
        layoutPruefen();
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const auto aktion = m_suchAktionen.find(edit);
        if (edit && aktion != m_suchAktionen.end() && edit->isEnabled()) {
            aktion.value()();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WagonForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_overlay->setGeometry(rect());
    layoutPruefen();
}

void WagonForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWidget* fenster = VeylContext::appWindow(this); fenster && fenster != this)
        fenster->installEventFilter(this);
    layoutPruefen();
}

void WagonForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        if (m_stammKarte)
            anzeigen();
}

// --- writing the record

void WagonForm::weitergeben(const WagonData& record)
{
    m_zustand.setWagon(record);
    if (m_eingaben.onChanged)
        m_eingaben.onChanged(record);
    anzeigen();
}

void WagonForm::update_()
{
    weitergeben(m_zustand.update());
}

void WagonForm::bremsstellungTippen(const QString& stellung)
{
    weitergeben(m_zustand.bremsstellungTippen(stellung));
}

void WagonForm::profilArtSetzen(const QString& art)
{
    m_zustand.profilArt = art;
    update_();
}

void WagonForm::containerModusUmschalten()
{
    m_zustand.containerModus = !m_zustand.containerModus;
    anzeigen();
}

void WagonForm::containerHinzufuegen()
{
    if (!m_zustand.containerHinzufuegen())
        return;
    baueContainer();
    anzeigen();
}

void WagonForm::containerEntfernen(int index)
{
    m_zustand.containerEntfernen(index);
    baueContainer();
    felderAusZustand();
    update_();
}

QList<QLineEdit*> WagonForm::containerIdFelder() const
{
    return m_containerIds;
}

QList<QLineEdit*> WagonForm::containerGewichtFelder() const
{
    return m_containerGewichte;
}

QList<QLabel*> WagonForm::containerHinweise() const
{
    return m_containerHinweise;
}

// --- scans

void WagonForm::setScanBusy(bool busy)
{
    m_scanBusy = busy;
    anzeigen();
}

void WagonForm::scanSnack(const QString& text, std::optional<QColor> farbe, bool viaAi)
{
    VeylSnackBarHost* host = VeylSnackBarHost::of(this);
    if (!host)
        return;
    host->dismiss();
    host->show(VeylSnackBarMessage{text, {}, {}, std::chrono::seconds(3), farbe ? *farbe : (viaAi ? kIndigo : kGruen)});
}

void WagonForm::meldung(const ScanMeldung& m, bool viaAi)
{
    if (m.art == ScanMeldung::Art::hinweis)
        scanSnack(m.text, kOrange);
    else
        scanSnack(m.text, std::nullopt, viaAi);
}

QCoro::Task<void> WagonForm::scan(ScanType type, QString logPrefix, QString datenSchluessel, QString failureText,
                                  bool bremsFehlerText, std::function<ScanMeldung(const VeylMap&, bool)> uebernahme)
{
    QPointer<WagonForm> self(this);
    // Named first: no argument of the awaited call is a temporary.
    ScanFlowRunner::KiLeser leser = m_umgebung.fotoFrage(type);
    ScanFlowRunner::Ergebnis ergebnis = [self, uebernahme](const VeylMap& werte, bool viaAi) {
        // A form closed meanwhile takes nothing and hands on nothing.
        if (!self)
            return;
        const ScanMeldung m = uebernahme(werte, viaAi);
        if (m.uebernommen) {
            self->felderAusZustand();
            self->update_();
        }
        self->meldung(m, viaAi);
    };
    ScanFlowRunner::Fehler fehler = [self, bremsFehlerText](std::exception_ptr failure) {
        if (!self)
            return;
        self->scanSnack(bremsFehlerText ? QStringLiteral("Erkennung fehlgeschlagen.")
                                        : QStringLiteral("Fehler: ") + veylFailureText(failure),
                        ScanFlowRunner::kRot);
    };
    ScanFlowRunner::Beschaeftigt busy = [self](bool an) {
        if (self)
            self->setScanBusy(an);
    };
    std::shared_ptr<const KiFehlerAuskunft> ki = m_umgebung.ki;
    QPointer<QWidget> context(this);
    co_await ScanFlowRunner::run(std::move(ki), std::move(leser), std::move(ergebnis), context, logPrefix,
                                 datenSchluessel, std::move(fehler), failureText, type, std::move(busy));
}

QCoro::Task<void> WagonForm::scanGefahrgutTafel()
{
    QList<RidData> rid;
    for (const VeylMap& eintrag : std::as_const(m_eingaben.ridList))
        rid << RidData::fromMap(eintrag);
    return scan(ScanType::dangerousGoodsPlacard, QStringLiteral("Fehler beim Gefahrgut-Tafel-Scan"),
                  QStringLiteral("placardData"), QStringLiteral("Konnte Gefahrgut-Tafel nicht erkennen"), false,
                  [this, rid](const VeylMap& w, bool viaAi) { return m_zustand.placard(w, viaAi, rid); });
}

QCoro::Task<void> WagonForm::scanRevision()
{
    return scan(ScanType::revision, QStringLiteral("Fehler beim Revisions-Scan"), QStringLiteral("revisionData"),
                  QStringLiteral("Konnte Revision nicht erkennen"), false, [this](const VeylMap& w, bool viaAi) {
                      return m_zustand.revision(w, viaAi, jetzt().date());
                  });
}

QCoro::Task<void> WagonForm::scanBrakeSwitch()
{
    return scan(ScanType::brakeSwitch, QStringLiteral("Fehler beim Brems-Scan"), QStringLiteral("brakeData"),
                  QStringLiteral("Konnte Schalter nicht erkennen"), true,
                  [this](const VeylMap& w, bool viaAi) { return m_zustand.bremsen(w, viaAi); });
}

QCoro::Task<void> WagonForm::scanMaxLoad()
{
    return scan(ScanType::maxLoad, QStringLiteral("Fehler beim Max-Ladung-Scan"), QStringLiteral("maxLoadData"),
                  QStringLiteral("Konnte Lastgrenzraster nicht erkennen"), false,
                  [this](const VeylMap& w, bool viaAi) { return m_zustand.maxLadungScan(w, viaAi); });
}

QCoro::Task<void> WagonForm::scanLoadLimit()
{
    return scan(ScanType::loadLimit, QStringLiteral("Fehler beim Leergewicht-Scan"), QStringLiteral("loadLimitData"),
                  QStringLiteral("Konnte Anschrift nicht erkennen"), false,
                  [this](const VeylMap& w, bool viaAi) { return m_zustand.leergewichtScan(w, viaAi); });
}

void WagonForm::starteKomplettScan()
{
    if (m_scanBusy)
        return;
    ProScan::meldeFallsNichtVerfuegbar(this);
}

// --- revision row and checklists

QCoro::Task<void> WagonForm::revisionWaehlen()
{
    QPointer<WagonForm> self(this);
    const QDate anfang = m_zustand.naechsteRevision.value_or(jetzt().date());
    const QPointer<QWidget> context(this);
    const std::optional<QDate> datum = co_await m_umgebung.datumWaehlen(context, anfang);
    if (!self || !datum)
        co_return;
    m_zustand.revisionGewaehlt(*datum, jetzt());
    felderAusZustand();
    update_();
}

QCoro::Task<void> WagonForm::luStarten()
{
    QPointer<WagonForm> self(this);
    const WagonData w = m_zustand.wagon();
    const VeylMap karte = w.toMap();
    const QPointer<QWidget> context(this);
    const std::optional<QString> ergebnis = co_await m_umgebung.luCheckliste(context, w.wagennummer, karte);
    if (!self || !ergebnis || !m_zustand.luErgebnis(*ergebnis))
        co_return;
    felderAusZustand();
    update_();
}

QCoro::Task<void> WagonForm::ueberladungPruefen()
{
    QPointer<WagonForm> self(this);
    const WagonData w = m_zustand.wagon();
    const VeylMap karte = w.toMap();
    const QString versand = w.versandbahnhofLang.value_or(QString());
    const QString bestimmung = w.bestimmungsbahnhofLang.value_or(QString());
    const QPointer<QWidget> context(this);
    const std::optional<QString> ergebnis = co_await m_umgebung.ueberladungCheckliste(
        context, w.wagennummer, m_zustand.ueberladungProzent(), karte, versand, bestimmung);
    if (!self || !ergebnis || !m_zustand.ueberladungErgebnis(*ergebnis))
        co_return;
    felderAusZustand();
    update_();
}

QCoro::Task<void> WagonForm::profilRechnerOeffnen()
{
    return m_umgebung.profilRechner(this);
}

QCoro::Task<void> WagonForm::schadhistorieZeigen()
{
    return m_umgebung.schadhistorie(this, m_umgebung.mandant(), m_zustand.wagon().wagennummerRaw);
}

// --- pickers

QCoro::Task<void> WagonForm::bahnhofWaehlen()
{
    QPointer<WagonForm> self(this);
    auto neu = std::make_shared<std::optional<QString>>();
    auto dialogZeiger = std::make_shared<QPointer<compat::GenericSearchPanel>>();
    compat::GenericSearchConfig<VeylMap> c;
    c.title = QStringLiteral("Bestimmungsbahnhof auswählen");
    c.hintText = QStringLiteral("Name oder Kürzel...");
    c.items = m_eingaben.stationList;
    c.historyKey = QStringLiteral("history_bestimmungsbahnhof");
    c.searchHistoryService = m_eingaben.searchHistoryService;
    c.noResultsText = QStringLiteral("Keine Ergebnisse gefunden");
    c.emptyHistoryText = QStringLiteral("Kein Suchverlauf vorhanden");
    c.filter = [](const VeylMap& station, const QString& suche) {
        const QString q = compat::genericSearchKey(suche);
        if (q.isEmpty())
            return false;
        return compat::genericSearchKey(station.value(u"A").toText()).contains(q) ||
               compat::genericSearchKey(station.value(u"B").toText()).contains(q);
    };
    c.itemLabel = [](const VeylMap& station) { return station.value(u"B").toText(); };
    c.itemBuilder = [](QWidget* parent, const VeylMap& station) {
        auto* zeile = new QWidget(parent);
        auto* r = new QHBoxLayout(zeile);
        auto* ic = new QLabel(zeile);
        ic->setPixmap(icon(QStringLiteral("train"), kBlauGrau).pixmap(20, 20));
        r->addWidget(ic);
        const QString a = station.value(u"A").toText();
        const QString b = station.value(u"B").toText();
        auto* t = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg((a.isEmpty() ? QStringLiteral("Unbekannt") : a).toHtmlEscaped(),
                                                                 (b.isEmpty() ? QStringLiteral("-") : b).toHtmlEscaped()),
                             zeile);
        r->addWidget(t, 1);
        return zeile;
    };
    c.onAddNew = [neu, dialogZeiger](const QString& text) {
        *neu = text;
        if (*dialogZeiger)
            (*dialogZeiger)->finish(-1);
    };
    auto* dialog = new compat::GenericSearchDialog<VeylMap>(std::move(c));
    *dialogZeiger = dialog;
    const std::optional<VeylMap> station = co_await compat::showGenericSearchDialog(this, dialog);
    if (!self)
        co_return;
    if (*neu) {
        weitergeben(m_zustand.bahnhofGewaehlt(**neu, QString()));
        felderAusZustand();
        co_return;
    }
    if (!station)
        co_return;
    const VeylValue& kurz = station->value(u"B");
    weitergeben(m_zustand.bahnhofGewaehlt(station->value(u"A").toText(),
                                          kurz.isNull() ? std::nullopt : std::optional(kurz.toText())));
    felderAusZustand();
}

QCoro::Task<void> WagonForm::ridWaehlen()
{
    QPointer<WagonForm> self(this);
    auto neu = std::make_shared<std::optional<QString>>();
    auto dialogZeiger = std::make_shared<QPointer<compat::GenericSearchPanel>>();
    compat::GenericSearchConfig<RidData> c;
    c.title = QStringLiteral("RID-Stoff auswählen");
    c.hintText = QStringLiteral("UN-Nummer...");
    for (const VeylMap& eintrag : std::as_const(m_eingaben.ridList))
        c.items << RidData::fromMap(eintrag);
    c.historyKey = QStringLiteral("history_rid");
    c.searchHistoryService = m_eingaben.searchHistoryService;
    c.noResultsText = QStringLiteral("Keine Ergebnisse gefunden");
    c.emptyHistoryText = QStringLiteral("Kein Suchverlauf vorhanden");
    c.filter = [](const RidData& e, const QString& suche) {
        const QString q = compat::genericSearchNormalize(suche);
        return e.unNummer.contains(q) || compat::genericSearchNormalize(e.benennung).contains(q);
    };
    c.itemLabel = [](const RidData& e) { return e.unNummer; };
    c.itemBuilder = [](QWidget* parent, const RidData& e) {
        auto* zeile = new QWidget(parent);
        auto* r = new QHBoxLayout(zeile);
        auto* ic = new QLabel(zeile);
        ic->setPixmap(icon(QStringLiteral("warning"), kOrange).pixmap(20, 20));
        r->addWidget(ic);
        auto* texte = new QVBoxLayout;
        auto* nummer = new QLabel(QStringLiteral("<b>UN %1</b>").arg(e.unNummer.toHtmlEscaped()), zeile);
        texte->addWidget(nummer);
        auto* name = new QLabel(e.benennung, zeile);
        name->setWordWrap(true);
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        texte->addWidget(name);
        r->addLayout(texte, 1);
        return zeile;
    };
    c.onAddNew = [neu, dialogZeiger](const QString& text) {
        *neu = text;
        if (*dialogZeiger)
            (*dialogZeiger)->finish(-1);
    };
    auto* dialog = new compat::GenericSearchDialog<RidData>(std::move(c));
    *dialogZeiger = dialog;
    const std::optional<RidData> eintrag = co_await compat::showGenericSearchDialog(this, dialog);
    if (!self)
        co_return;
    if (*neu)
        m_zustand.setText(WfFeld::rid, **neu);
    else if (eintrag)
        m_zustand.ridGewaehlt(*eintrag);
    else
        co_return;
    felderAusZustand();
    update_();
}

QCoro::Task<void> WagonForm::avvWaehlen()
{
    QPointer<WagonForm> self(this);
    QList<VeylMap> codes = m_eingaben.avvCodeList;
    const std::optional<VeylMap> eintrag =
        co_await AvvHelperService::showAvvSelectionDialog(std::move(codes), this, m_eingaben.searchHistoryService);
    if (!self || !eintrag)
        co_return;
    m_zustand.avvGewaehlt(*eintrag);
    felderAusZustand();
    update_();
}

// --- keepers

QCoro::Task<void> WagonForm::loadEvuHalterData()
{
    std::optional<QList<EvuHalter>> liste;
    try {
        liste = WagonFormZustand::halterAusDatei(m_umgebung.halterDatei());
    } catch (...) {
        // An unreadable keeper file leaves the list as it is; the next
        // search tries again.
    }
    if (liste) {
        const QList<EvuHalter> vonHand = [&] {
            QList<EvuHalter> eigene;
            for (const EvuHalter& h : std::as_const(m_zustand.evuHalter))
                if (!liste->contains(h))
                    eigene << h;
            return eigene;
        }();
        m_zustand.evuHalter = *liste + vonHand;
        anzeigen();
    }
    co_return;
}

QCoro::Task<void> WagonForm::halterSuchen()
{
    QPointer<WagonForm> self(this);
    if (m_zustand.evuHalter.isEmpty())
        co_await loadEvuHalterData();
    if (!self)
        co_return;
    auto neu = std::make_shared<std::optional<QString>>();
    auto dialogZeiger = std::make_shared<QPointer<compat::GenericSearchPanel>>();
    compat::GenericSearchConfig<EvuHalter> c;
    c.title = QStringLiteral("Halter auswählen");
    c.hintText = QStringLiteral("Name suchen...");
    c.items = m_zustand.evuHalter;
    c.historyKey = QStringLiteral("history_halter_search_v2");
    c.searchHistoryService = m_eingaben.searchHistoryService;
    c.noResultsText = QStringLiteral("Keine Ergebnisse gefunden");
    c.emptyHistoryText = QStringLiteral("Kein Suchverlauf vorhanden");
    c.filter = &WagonFormZustand::halterPasst;
    c.itemLabel = [](const EvuHalter& h) { return h.name; };
    c.itemBuilder = [](QWidget* parent, const EvuHalter& h) {
        auto* zeile = new QWidget(parent);
        auto* r = new QHBoxLayout(zeile);
        auto* ic = new QLabel(zeile);
        ic->setPixmap(icon(QStringLiteral("business"), kBlauGrau).pixmap(20, 20));
        r->addWidget(ic);
        QString text = QStringLiteral("<b>%1</b>").arg(h.name.toHtmlEscaped());
        if (!h.email.value_or(QString()).isEmpty())
            text += QStringLiteral("<br>") + h.email->toHtmlEscaped();
        r->addWidget(new QLabel(text, zeile), 1);
        return zeile;
    };
    c.onAddNew = [neu, dialogZeiger](const QString& text) {
        *neu = text;
        if (*dialogZeiger)
            (*dialogZeiger)->finish(-1);
    };
    auto* dialog = new compat::GenericSearchDialog<EvuHalter>(std::move(c));
    *dialogZeiger = dialog;
    const std::optional<EvuHalter> halter = co_await compat::showGenericSearchDialog(this, dialog);
    if (!self)
        co_return;
    if (*neu)
        m_zustand.halterNeu(**neu);
    else if (halter)
        m_zustand.halterGewaehlt(*halter);
    else
        co_return;
    felderAusZustand();
    update_();
}

QCoro::Task<void> WagonForm::scanHalterEmail()
{
    QPointer<WagonForm> self(this);
    const QPointer<QWidget> context(this);
    QStringList keineListe;
    const std::optional<ScanErgebnis> ergebnis =
        co_await ProScan::oeffnen(context, ScanType::halterEmail, std::move(keineListe), false);
    if (!self || !ergebnis)
        co_return;
    QString email = ergebnis->email.value_or(QString());
    if (email.isEmpty() && ergebnis->image) {
        setScanBusy(true);
        try {
            const QString pfad = ergebnis->image->path;
            const std::optional<QString> text = co_await m_umgebung.textLesen(pfad);
            email = EmailExtractor::extractFromText(text.value_or(QString()));
        } catch (...) {
            compat::compatLog(QStringLiteral("E-Mail-OCR Fehler: ") + veylFailureText(std::current_exception()));
        }
        if (!self)
            co_return;
        setScanBusy(false);
    }
    if (email.isEmpty()) {
        scanSnack(QStringLiteral("Keine E-Mail-Anschrift erkannt."), kOrange);
        co_return;
    }
    co_await uebernehmeHalterPerEmail(email);
}

QCoro::Task<void> WagonForm::uebernehmeHalterPerEmail(QString email)
{
    QPointer<WagonForm> self(this);
    if (m_zustand.evuHalter.isEmpty())
        co_await loadEvuHalterData();
    if (!self)
        co_return;
    const std::optional<EvuHalter> halter = m_zustand.halterPerEmail(email);
    felderAusZustand();
    update_();
    if (halter)
        scanSnack(QStringLiteral("⚡ Halter erkannt: ") + halter->name, kGruen);
    else
        scanSnack(QStringLiteral("⚡ ") + email + QStringLiteral(" erkannt - kein Halter dazu hinterlegt, Name bitte suchen"),
                  kOrange);
}

} // namespace veyl::legacy::wagon_list_pro
