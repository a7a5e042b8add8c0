#include "gespeicherte_liste_karte.h"

#include "international_angaben_json.h"
#include "international_export_options.h"
#include "text_formatters.h"
#include "wagenlisten_export.h"
#include "wagon_view_parts.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QCoroSignal>

#include <exception>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString glText(const char* text)
{
    return QString::fromUtf8(text);
}

QString glTextForm(const VeylValue& wert)
{
    return wert.textForm().value_or(QString());
}

bool glUnbekannt(const QString& text)
{
    return text.compare(QStringLiteral("unbekannt"), Qt::CaseInsensitive) == 0;
}

QString glZugnummer(const VeylMap& kopf)
{
    QString t = kopf.value(u"zugnummer").toText();
    if (!t.isEmpty() && !glUnbekannt(t))
        return t;
    const QString zweite = kopf.value(u"zugNr").toText();
    if (!zweite.isEmpty())
        return glUnbekannt(zweite) ? glText("Unbekannt") : zweite;
    return glText("Unbekannt");
}

QString glFehlerText(std::exception_ptr fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return glText("Unbekannter Fehler");
    }
}

void glMelden(QWidget* kontext, const QString& text, bool fehler)
{
    if (!kontext)
        return;
    VeylSnackBarMessage nachricht;
    nachricht.text = text;
    if (fehler)
        nachricht.background = QColor(0xC6, 0x28, 0x28);
    VeylSnackBarHost::of(kontext)->show(nachricht);
}

QLabel* glLabel(const QString& text, QWidget* parent, const QString& stil = {})
{
    auto* label = new QLabel(text, parent);
    if (!stil.isEmpty())
        label->setStyleSheet(stil);
    return label;
}

VeylIconView* glSymbol(const QString& name, const QColor& farbe, int groesse, QWidget* parent)
{
    auto* symbol = new VeylIconView(name, groesse, parent);
    if (farbe.isValid())
        symbol->setColor(farbe);
    return symbol;
}

// The small round mark on the avatar's edge.
QWidget* glPlakette(const QString& name, const QColor& farbe, const QString& objektName, QWidget* parent)
{
    auto* plakette = new QFrame(parent);
    plakette->setObjectName(objektName);
    plakette->setFixedSize(18, 18);
    plakette->setStyleSheet(QStringLiteral("background: %1; border-radius: 9px;").arg(farbe.name()));
    auto* lage = new QHBoxLayout(plakette);
    lage->setContentsMargins(2, 2, 2, 2);
    lage->addWidget(glSymbol(name, Qt::white, 12, plakette));
    return plakette;
}

} // namespace

// --- What the card shows ---------------------------------------------------------

double gespeicherteZahl(const VeylValue& wert)
{
    if (wert.isNumber())
        return wert.toDouble();
    if (wert.isText()) {
        bool ok = false;
        const double zahl = wert.toText().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? zahl : 0.0;
    }
    return 0.0;
}

QString wagennummerAnzeige(const VeylMap& wagen)
{
    QString roh = glTextForm(wagen.value(u"Wagennummer_RAW_11_DIGIT"));
    if (roh.isEmpty())
        roh = glTextForm(wagen.value(u"Wagennummer"));
    static const QRegularExpression keineZiffer(QStringLiteral("[^0-9]"));
    const QString ziffern = roh.remove(keineZiffer);
    if (ziffern.size() < 11)
        return wagen.value(u"Wagennummer").textForm().value_or(QStringLiteral("?"));
    // The groups, "-" and the computed check digit.
    const QString f = formatWagonNumberUtils(ziffern.left(11));
    if (ziffern.size() == 11)
        return f;
    return f.left(f.size() - 1) + ziffern.at(11);
}

QString ladungAnzeige(const VeylMap& wagen)
{
    const double ladung = gespeicherteZahl(wagen.value(u"Gewicht Ladung"));
    if (ladung > 0)
        return QString::number(ladung, 'f', 1) + QStringLiteral("t");
    return glText("Leer");
}

QString typSchildText(const QString& typ)
{
    if (typ == QLatin1String("light"))
        return glText("Light");
    if (typ == QLatin1String("pro"))
        return glText("PRO");
    return {};
}

GespeicherteListeAnsicht GespeicherteListeAnsicht::aus(const UnifiedWagonList& liste)
{
    GespeicherteListeAnsicht a;
    a.zugnummer = glZugnummer(liste.header);
    a.titel = glText("Zug: ") + a.zugnummer;
    const VeylValue& weitere = liste.extra.value(u"extraZugnummern");
    if (weitere.isList()) {
        int n = 0;
        for (const VeylValue& nummer : weitere.toList())
            if (!glTextForm(nummer).trimmed().isEmpty())
                ++n;
        if (n > 0)
            a.titel += QStringLiteral(" (+%1)").arg(n);
    }
    const VeylValue& von = liste.extra.value(u"sharedBy");
    if (!von.isNull())
        a.absender = glText("Von: ") + glTextForm(von);

    QString start = liste.header.value(u"von").toText();
    QString ziel = liste.header.value(u"nach").toText();
    if (!start.isEmpty() || !ziel.isEmpty()) {
        if (start.isEmpty())
            start = QStringLiteral("?");
        if (ziel.isEmpty())
            ziel = QStringLiteral("?");
        a.strecke = start + glText(" ➝ ") + ziel;
    }
    a.datum = liste.createdAt.toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    a.wagen = int(liste.wagons.size());
    a.zugfuehrer = liste.header.value(u"zugfuehrer").toText();

    double gewicht = 0;
    double laenge = 0;
    qint64 achsen = 0;
    bool achsenUnvollstaendig = false;
    for (const VeylMap& wagen : liste.wagons) {
        gewicht += gespeicherteZahl(wagen.value(u"Leergewicht")) + gespeicherteZahl(wagen.value(u"Gewicht Ladung"));
        laenge += gespeicherteZahl(wagen.value(u"LüP"));
        bool ok = false;
        const qint64 zahl = glTextForm(wagen.value(u"Achsen")).toLongLong(&ok);
        if (ok && zahl > 0)
            achsen += zahl;
        else
            achsenUnvollstaendig = true;
        if (glTextForm(wagen.value(u"Sonstiges RID")).contains(QStringLiteral("UN ")))
            a.gefahrgut = true;
        if (!glTextForm(wagen.value(u"Schadcodes")).isEmpty())
            a.schaden = true;
    }
    a.gewicht = QString::number(gewicht, 'f', 1) + QStringLiteral(" t");
    a.laenge = QString::number(laenge, 'f', 1) + QStringLiteral(" m");
    a.achsen = QString::number(achsen) + (achsenUnvollstaendig ? QStringLiteral("+?") : QString())
               + glText(" Achsen");
    a.international = liste.extra.value(u"hasInternationalBrakeSheet").isTrue();
    return a;
}

// --- Type plate ---------------------------------------------------------------------

WagenlisteTypSchild::WagenlisteTypSchild(const QString& typ, QWidget* parent) : QLabel(parent), m_typ(typ)
{
    setObjectName(QStringLiteral("typSchild"));
    const QString text = typSchildText(typ);
    setText(text);
    if (text.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    QFont schrift = font();
    schrift.setBold(true);
    schrift.setPointSize(11);
    setFont(schrift);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    faerben();
}

void WagenlisteTypSchild::faerben()
{
    const VeylColors farben = VeylContext::veylColors(this);
    const VeylColorRole& rolle = m_typ == QLatin1String("pro") ? farben.highlight : farben.info;
    setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; color: %3; border-radius: 6px;"
                                 " padding: 1px 6px; }")
                      .arg(rolle.container.name(), rolle.base.name(), rolle.onContainer.name()));
}

// --- International brake sheet ---------------------------------------------------------

std::optional<QString> bremszettelHindernis(const UnifiedWagonList& liste)
{
    const VeylValue& angaben = liste.extra.value(u"internationalBrakeSheet");
    if (!angaben.isMap())
        return glText("Kein internationaler Datensatz vorhanden.");
    if (!istInternationaleAngabe(angaben))
        return glText("Dieser Datensatz stammt aus der Kastelor-App und lässt sich hier nicht einlesen. Bitte die "
                      "Liste öffnen und den Bremszettel neu erzeugen.");
    return std::nullopt;
}

namespace {

struct GlSprachDialog {
    QDialog* dialog;
    QComboBox* auswahl;
};

GlSprachDialog glSprachDialog(QWidget* eltern, BrakeSheetLanguage vorgabe)
{
    auto* dialog = new QDialog(eltern ? eltern->window() : nullptr);
    dialog->setObjectName(QStringLiteral("bremszettelSprache"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(glText("Sprache des Formulars"));
    auto* lage = new QVBoxLayout(dialog);
    lage->addWidget(glLabel(glText("Sprache des Formulars"), dialog, QStringLiteral("font-weight: bold;")));
    auto* auswahl = new QComboBox(dialog);
    auswahl->setObjectName(QStringLiteral("sprache"));
    for (BrakeSheetLanguage sprache : brakeSheetLanguages()) {
        const QString label = enumLabel(sprache);
        auswahl->addItem(label.isEmpty() ? QStringLiteral("?") : label, int(sprache));
        if (sprache == vorgabe)
            auswahl->setCurrentIndex(auswahl->count() - 1);
    }
    lage->addWidget(auswahl);
    auto* knoepfe = new QDialogButtonBox(dialog);
    knoepfe->addButton(glText("Abbrechen"), QDialogButtonBox::RejectRole);
    knoepfe->addButton(glText("Erzeugen"), QDialogButtonBox::AcceptRole);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    lage->addWidget(knoepfe);
    return {dialog, auswahl};
}

QCoro::Task<void> glErzeugenUndTeilen(QPointer<QWidget> kontext, InternationalExportOptions optionen,
                                      WagenlistenExportDaten daten)
{
    auto ausgabe = std::make_shared<const WagenlistenExport>();
    ExportPapier papier = ausgabe->internationalerBremszettel(optionen, daten);
    if (!kontext)
        co_return;
    co_await ausgabe->teilen(kontext, std::move(papier));
}

} // namespace

QCoro::Task<std::optional<BrakeSheetLanguage>> bremszettelSpracheWaehlen(QPointer<QWidget> kontext,
                                                                       BrakeSheetLanguage vorgabe)
{
    const GlSprachDialog teile = glSprachDialog(kontext, vorgabe);
    // The choice is taken when the dialog finishes, before it is gone.
    auto wahl = std::make_shared<std::optional<BrakeSheetLanguage>>();
    QComboBox* auswahl = teile.auswahl;
    QObject::connect(teile.dialog, &QDialog::finished, teile.auswahl, [wahl, auswahl](int ergebnis) {
        if (ergebnis == QDialog::Accepted)
            *wahl = BrakeSheetLanguage(auswahl->currentData().toInt());
    });
    teile.dialog->open();
    co_await home::veylUntilClosed(teile.dialog, &QDialog::finished);
    co_return std::optional<BrakeSheetLanguage>(*wahl);
}

QCoro::Task<void> bremszettelNeuErzeugen(QPointer<QWidget> kontext, UnifiedWagonList liste,
                                         BremszettelUmgebung umgebung)
{
    if (!umgebung.sprache)
        umgebung.sprache = bremszettelSpracheWaehlen;
    if (!umgebung.erzeugen)
        umgebung.erzeugen = glErzeugenUndTeilen;
    if (!umgebung.melden)
        umgebung.melden = glMelden;

    if (const std::optional<QString> hindernis = bremszettelHindernis(liste)) {
        umgebung.melden(kontext, *hindernis, false);
        co_return;
    }
    const VeylMap kopie = liste.extra.value(u"internationalBrakeSheet").toMap();
    const BrakeSheetLanguage vorgabe = spracheAusJson(kopie);
    const std::optional<BrakeSheetLanguage> sprache = co_await umgebung.sprache(kontext, vorgabe);
    if (!sprache || !kontext)
        co_return;
    std::exception_ptr fehler;
    try {
        WagenlistenExportDaten daten = WagenlistenExport::ausGespeicherterListe(liste, erstellerAusJson(kopie));
        InternationalExportOptions optionen = internationaleAngabenAusJson(kopie, *sprache);
        QCoro::Task<void> erzeugt = umgebung.erzeugen(kontext, std::move(optionen), std::move(daten));
        co_await std::move(erzeugt);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler && kontext)
        umgebung.melden(kontext, glText("Fehler: ") + glFehlerText(fehler), true);
}

// --- The card ---------------------------------------------------------------------------

WagonListItemWidget::WagonListItemWidget(UnifiedWagonList storedList, bool isSelected, bool inReceivedTab,
                                         Aktionen aktionen, QWidget* parent)
    : QFrame(parent),
      m_liste(std::move(storedList)),
      m_ausgewaehlt(isSelected),
      m_empfangen(inReceivedTab),
      m_aktionen(std::move(aktionen))
{
    setObjectName(QStringLiteral("gespeicherteListeKarte"));
    setCursor(Qt::PointingHandCursor);
    const GespeicherteListeAnsicht a = GespeicherteListeAnsicht::aus(m_liste);
    const bool dunkel = VeylContext::isDarkMode(this);
    QString rahmen = QStringLiteral("1px solid palette(mid)");
    QString grund = dunkel ? QStringLiteral("#263238") : QStringLiteral("palette(base)");
    QString schrift = dunkel ? QStringLiteral("white") : QStringLiteral("palette(text)");
    if (m_ausgewaehlt) {
        grund = QStringLiteral("#37474F");
        schrift = QStringLiteral("white");
    } else if (m_empfangen) {
        rahmen = QStringLiteral("2px solid #FB8C00");
    }
    setStyleSheet(QStringLiteral("#gespeicherteListeKarte { background: %1; border: %2; border-radius: 10px; }"
                                 " #gespeicherteListeKarte QLabel { color: %3; }")
                      .arg(grund, rahmen, schrift));

    auto* aussen = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    aussen->addLayout(zeile);

    // Left: the avatar with its marks and the selection box.
    auto* links = new QVBoxLayout;
    auto* avatar = new QFrame(this);
    avatar->setObjectName(QStringLiteral("avatar"));
    avatar->setFixedSize(44, 44);
    avatar->setStyleSheet(QStringLiteral("#avatar { background: %1; border-radius: 22px; }")
                              .arg(m_empfangen ? QStringLiteral("#FB8C00") : QStringLiteral("#1E88E5")));
    auto* avatarLage = new QGridLayout(avatar);
    avatarLage->setContentsMargins(0, 0, 0, 0);
    avatarLage->addWidget(glSymbol(m_empfangen ? QStringLiteral("inbox") : QStringLiteral("receipt"), Qt::white, 22,
                                   avatar),
                          0, 0, 2, 2, Qt::AlignCenter);
    if (a.gefahrgut)
        avatarLage->addWidget(glPlakette(QStringLiteral("warning"), QColor(0xFB, 0x8C, 0x00),
                                         QStringLiteral("gefahrgutMarke"), avatar),
                              0, 0, Qt::AlignTop | Qt::AlignLeft);
    if (a.international)
        avatarLage->addWidget(glPlakette(QStringLiteral("public"), QColor(0x39, 0x49, 0xAB),
                                         QStringLiteral("internationalMarke"), avatar),
                              0, 1, Qt::AlignTop | Qt::AlignRight);
    if (a.schaden)
        avatarLage->addWidget(glPlakette(QStringLiteral("build"), QColor(0xC6, 0x28, 0x28),
                                         QStringLiteral("schadenMarke"), avatar),
                              1, 1, Qt::AlignBottom | Qt::AlignRight);
    links->addWidget(avatar);
    auto* auswahl = new QCheckBox(this);
    auswahl->setObjectName(QStringLiteral("auswahl"));
    auswahl->setChecked(m_ausgewaehlt);
    connect(auswahl, &QCheckBox::toggled, this, [this](bool an) {
        if (m_aktionen.onSelectionChanged)
            m_aktionen.onSelectionChanged(an, m_liste);
    });
    links->addWidget(auswahl, 0, Qt::AlignHCenter);
    links->addStretch(1);
    zeile->addLayout(links);

    // Middle: the summary.
    auto* mitte = new QVBoxLayout;
    auto* titelZeile = new QHBoxLayout;
    // Beside a sender the title keeps one line; both are cut with "…".
    const bool mitAbsender = a.absender && m_empfangen;
    QLabel* titel = mitAbsender ? kappZeile(a.titel, this) : glLabel(a.titel, this);
    titel->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    titel->setObjectName(QStringLiteral("titel"));
    titelZeile->addWidget(titel);
    titelZeile->addWidget(new WagenlisteTypSchild(m_liste.type, this));
    if (mitAbsender) {
        titel->setMinimumWidth(40);
        QLabel* absender = kappZeile(*a.absender, this);
        absender->setStyleSheet(QStringLiteral("color: #4FC3F7;"));
        absender->setObjectName(QStringLiteral("absender"));
        absender->setMinimumWidth(30);
        titelZeile->addWidget(absender, 1);
    } else {
        titel->setWordWrap(true);
        titelZeile->addStretch(1);
    }
    mitte->addLayout(titelZeile);
    if (a.strecke) {
        auto* strecke = new QHBoxLayout;
        strecke->addWidget(glSymbol(QStringLiteral("route"), {}, 16, this));
        auto* text = glLabel(*a.strecke, this);
        text->setObjectName(QStringLiteral("strecke"));
        strecke->addWidget(text, 1);
        mitte->addLayout(strecke);
    }
    auto* anzahlZeile = new QHBoxLayout;
    auto* anzahl = glLabel(QString::number(a.wagen) + glText(" Wagen • ") + a.datum, this);
    anzahl->setObjectName(QStringLiteral("anzahl"));
    anzahlZeile->addWidget(anzahl);
    if (!a.zugfuehrer.isEmpty()) {
        anzahlZeile->addWidget(glLabel(glText("•"), this));
        anzahlZeile->addWidget(glSymbol(QStringLiteral("person"), {}, 16, this));
        QLabel* fuehrer = kappZeile(a.zugfuehrer, this);
        fuehrer->setObjectName(QStringLiteral("zugfuehrer"));
        fuehrer->setMinimumWidth(20);
        anzahlZeile->addWidget(fuehrer, 1);
    } else {
        anzahlZeile->addStretch(1);
    }
    mitte->addLayout(anzahlZeile);

    auto* streifen = new QWidget(this);
    auto* streifenLage = new QHBoxLayout(streifen);
    streifenLage->setContentsMargins(0, 0, 0, 0);
    const auto strich = [streifen] {
        auto* linie = new QFrame(streifen);
        linie->setFrameShape(QFrame::VLine);
        return linie;
    };
    streifenLage->addWidget(glSymbol(QStringLiteral("scale"), {}, 16, streifen));
    auto* gewicht = glLabel(a.gewicht, streifen);
    gewicht->setObjectName(QStringLiteral("gewicht"));
    streifenLage->addWidget(gewicht);
    streifenLage->addWidget(strich());
    streifenLage->addWidget(glSymbol(QStringLiteral("straighten"), {}, 16, streifen));
    auto* laenge = glLabel(a.laenge, streifen);
    laenge->setObjectName(QStringLiteral("laenge"));
    streifenLage->addWidget(laenge);
    streifenLage->addWidget(strich());
    streifenLage->addWidget(glSymbol(QStringLiteral("tire_repair"), {}, 16, streifen));
    auto* achsen = glLabel(a.achsen, streifen);
    achsen->setObjectName(QStringLiteral("achsen"));
    streifenLage->addWidget(achsen);
    streifenLage->addStretch(1);
    auto* rollen = new QScrollArea(this);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rollen->setStyleSheet(QStringLiteral("background: transparent;"));
    rollen->setWidget(streifen);
    rollen->setFixedHeight(streifen->sizeHint().height() + 4);
    mitte->addWidget(rollen);

    m_link = glLabel(QString(), this, QStringLiteral("color: #42A5F5;"));
    m_link->setObjectName(QStringLiteral("listeLink"));
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setTextInteractionFlags(Qt::NoTextInteraction);
    mitte->addWidget(m_link);
    zeile->addLayout(mitte, 1);

    // Right: the actions, only while the card is not selected.
    if (!m_ausgewaehlt) {
        auto* rechts = new QVBoxLayout;
        const auto knopf = [this, rechts](const QString& symbol, const QString& tipp, const QColor& farbe,
                                          const QString& name) {
            auto* k = new VeylIconButton(symbol, tipp, this);
            k->setObjectName(name);
            k->setColorPicker([farbe](const VeylColors&) { return farbe; });
            rechts->addWidget(k);
            return k;
        };
        if (a.international)
            connect(knopf(QStringLiteral("public"), glText("Internationalen Bremszettel erzeugen"),
                          QColor(0x39, 0x49, 0xAB), QStringLiteral("bremszettelKnopf")),
                    &QAbstractButton::clicked, this, [this] { bremszettel(); });
        connect(knopf(QStringLiteral("chevron_right"), glText("Laden"), QColor(0x2E, 0x7D, 0x32),
                      QStringLiteral("ladenKnopf")),
                &QAbstractButton::clicked, this, [this] {
                    if (m_aktionen.onLoad)
                        m_aktionen.onLoad(m_liste);
                });
        const QString zugnummer = a.zugnummer;
        connect(knopf(QStringLiteral("delete"), glText("Löschen"), QColor(0xC6, 0x28, 0x28),
                      QStringLiteral("loeschenKnopf")),
                &QAbstractButton::clicked, this, [this, zugnummer] {
                    if (m_aktionen.onDelete)
                        m_aktionen.onDelete(m_liste.id, zugnummer);
                });
        connect(knopf(QStringLiteral("share"), glText("Teilen"), QColor(0x4F, 0xC3, 0xF7),
                      QStringLiteral("teilenKnopf")),
                &QAbstractButton::clicked, this, [this] {
                    if (m_aktionen.onShare)
                        m_aktionen.onShare(m_liste);
                });
        rechts->addStretch(1);
        zeile->addLayout(rechts);
    }

    m_tabelle = new QWidget(this);
    m_tabelle->setObjectName(QStringLiteral("wagenTabelle"));
    aussen->addWidget(m_tabelle);
    m_tabelle->hide();
    tabelleZeigen();
}

WagonListItemWidget::~WagonListItemWidget() = default;

void WagonListItemWidget::umschalten()
{
    m_ausgeklappt = !m_ausgeklappt;
    tabelleZeigen();
}

void WagonListItemWidget::tabelleZeigen()
{
    m_link->setText(m_ausgeklappt ? glText("Liste einklappen ▲") : glText("Liste anzeigen ▼"));
    if (!m_ausgeklappt) {
        m_tabelle->hide();
        return;
    }
    if (!m_tabelle->layout()) {
        // Built on first unfolding only: most cards are never opened.
        auto* gitter = new QGridLayout(m_tabelle);
        gitter->setContentsMargins(4, 4, 4, 4);
        const QString kopfStil = QStringLiteral("font-weight: bold;");
        gitter->addWidget(glLabel(QStringLiteral("#"), m_tabelle, kopfStil), 0, 0);
        gitter->addWidget(glLabel(glText("Nummer"), m_tabelle, kopfStil), 0, 1);
        gitter->addWidget(glLabel(glText("Gattung"), m_tabelle, kopfStil), 0, 2);
        gitter->addWidget(glLabel(glText("Last"), m_tabelle, kopfStil), 0, 3, Qt::AlignRight);
        gitter->addWidget(glLabel(glText("Info"), m_tabelle, kopfStil), 0, 4, Qt::AlignHCenter);
        auto* linie = new QFrame(m_tabelle);
        linie->setFrameShape(QFrame::HLine);
        gitter->addWidget(linie, 1, 0, 1, 5);
        int reihe = 2;
        for (const VeylMap& wagen : m_liste.wagons) {
            gitter->addWidget(glLabel(QString::number(reihe - 1), m_tabelle), reihe, 0);
            auto* nummer = glLabel(wagennummerAnzeige(wagen), m_tabelle, QStringLiteral("font-family: monospace;"));
            nummer->setObjectName(QStringLiteral("wagenNummer"));
            gitter->addWidget(nummer, reihe, 1);
            const QString gattung = wagen.value(u"Gattung").textForm().value_or(QStringLiteral("-"));
            gitter->addWidget(glLabel(gattung, m_tabelle), reihe, 2);
            const bool beladen = gespeicherteZahl(wagen.value(u"Gewicht Ladung")) > 0;
            gitter->addWidget(glLabel(ladungAnzeige(wagen), m_tabelle,
                                      beladen ? QStringLiteral("color: #2E7D32;") : QStringLiteral("color: grey;")),
                              reihe, 3, Qt::AlignRight);
            auto* info = new QWidget(m_tabelle);
            auto* infoLage = new QHBoxLayout(info);
            infoLage->setContentsMargins(0, 0, 0, 0);
            if (glTextForm(wagen.value(u"Sonstiges RID")).contains(QStringLiteral("UN ")))
                infoLage->addWidget(glSymbol(QStringLiteral("warning"), QColor(0xFB, 0x8C, 0x00), 16, info));
            if (!glTextForm(wagen.value(u"Schadcodes")).isEmpty())
                infoLage->addWidget(glSymbol(QStringLiteral("build"), QColor(0xC6, 0x28, 0x28), 16, info));
            gitter->addWidget(info, reihe, 4, Qt::AlignHCenter);
            ++reihe;
        }
        gitter->setColumnStretch(1, 1);
    }
    m_tabelle->show();
}

void WagonListItemWidget::bremszettel()
{
    detach(bremszettelNeuErzeugen(QPointer<QWidget>(this), m_liste, m_bremszettel), this,
           QStringLiteral("Internationaler Bremszettel"));
}

void WagonListItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    QWidget* getroffen = childAt(event->position().toPoint());
    if (getroffen == m_link) {
        umschalten();
        return;
    }
    if (m_ausgeklappt) {
        umschalten();
        return;
    }
    if (m_aktionen.onLoad)
        m_aktionen.onLoad(m_liste);
}

} // namespace veyl::legacy::wagon_list_pro
