#include "lok_auswahl.h"

#include "async/veyl_detach.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"
#include "components/veyl_widgets.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoroSignal>

#include <algorithm>
#include <chrono>
#include <exception>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QString kLoknummer = QStringLiteral("Loknummer");
const QString kBaureihe = QStringLiteral("Baureihennummer");
const QString kAchsen = QStringLiteral("Anzahl der Achsen");
const QString kGewicht = QStringLiteral("Eigengewicht [t]");
const QString kGewichtKurz = QStringLiteral("Eigengew. [t]");
const QString kLuep = QStringLiteral("Länge über Puffer [m,dm]");
const QString kBremsG = QStringLiteral("Bremsgewicht in G [t]");
const QString kBremsP = QStringLiteral("Bremsgewicht in P [t]");

const QString kGibtEsSchon = QStringLiteral(
    "Diese Loknummer existiert bereits in der Datenbank. Bitte im Tfz-Zentrum bearbeiten statt hier neu anzulegen.");

QString lokText(const VeylMap& record, const QString& key)
{
    return record.value(key).textForm().value_or(QString());
}

QString lokZahlText(const VeylMap& record, const QString& key)
{
    const QString value = lokText(record, key);
    return value.isEmpty() ? QString() : QString(value).replace(u'.', u',');
}

QString lokOder(const VeylMap& record, const QString& key, const QString& ersatz)
{
    const std::optional<QString> value = record.value(key).textForm();
    return value ? *value : ersatz;
}

QWidget* lokDialogEltern(const QPointer<QWidget>& context)
{
    return context ? context->window() : nullptr;
}

QCoro::Task<std::optional<int>> lokBisGeschlossen(QPointer<QDialog> dialog)
{
    dialog->open();
    const std::optional<int> ergebnis =
        co_await qCoro(dialog.data(), &QDialog::finished, std::chrono::milliseconds{-1});
    if (dialog)
        dialog->deleteLater();
    co_return ergebnis;
}

void lokSnack(const QPointer<QWidget>& context, const QString& meldung)
{
    if (!context)
        return;
    if (VeylSnackBarHost* host = VeylSnackBarHost::of(context))
        host->show(VeylSnackBarMessage{meldung, {}, {}, std::chrono::milliseconds(4000)});
}

QIcon lokSymbol(const QString& name)
{
    VeylIconView view(name, 22);
    view.resize(view.sizeHint());
    return QIcon(view.grab());
}

// One row: a train icon, the title (bold when asked) and under it the
// subtitle in small type. The row's texts are kept as "title\nsubtitle"
// under Qt::UserRole.
QListWidgetItem* lokZeileAnlegen(QListWidget* liste, const QString& titel, const QString& untertitel, bool fett)
{
    auto* item = new QListWidgetItem(liste);
    item->setData(Qt::UserRole, titel + u'\n' + untertitel);
    auto* zeile = new QWidget(liste);
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(12);
    layout->addWidget(new VeylIconView(QStringLiteral("train"), 22, zeile));
    auto* texte = new QVBoxLayout;
    texte->setSpacing(1);
    auto* oben = new QLabel(titel, zeile);
    QFont font = oben->font();
    font.setBold(fett);
    oben->setFont(font);
    auto* unten = new QLabel(untertitel, zeile);
    QFont klein = unten->font();
    klein.setPointSizeF(klein.pointSizeF() * 0.85);
    unten->setFont(klein);
    unten->setStyleSheet(QStringLiteral("color: #5f6368;"));
    texte->addWidget(oben);
    texte->addWidget(unten);
    layout->addLayout(texte, 1);
    item->setSizeHint(zeile->sizeHint());
    liste->setItemWidget(item, zeile);
    return item;
}

QLabel* lokMitte(const QString& inhalt, QWidget* parent)
{
    auto* label = new QLabel(inhalt, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// ---- data -------------------------------------------------------------------

LokDaten LokDaten::fromRecord(const VeylMap& record)
{
    LokDaten daten;
    daten.baureihennummer = lokText(record, kBaureihe);
    daten.eigengewicht = lokZahlText(record, record.value(kGewicht).isNull() ? kGewichtKurz : kGewicht);
    daten.laengeUeberPuffer = lokZahlText(record, kLuep);
    daten.bremsgewichtG = lokZahlText(record, kBremsG);
    daten.bremsgewichtP = lokZahlText(record, kBremsP);
    daten.anzahlDerAchsen = lokText(record, kAchsen);
    return daten;
}

std::optional<QString> LokDaten::achsenFuerZugvorbereitung() const
{
    static const QStringList kErlaubt = {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"),
                                         QStringLiteral("8")};
    return kErlaubt.contains(anzahlDerAchsen) ? std::optional<QString>(anzahlDerAchsen) : std::nullopt;
}

LokDatenbank LokDatenbank::aus(ProDaten daten)
{
    return LokDatenbank{
        [daten]() { return daten.loks(); },
        [daten](VeylMap lok) { return daten.speichereLok(std::move(lok)); },
    };
}

QList<VeylMap> lokProBaureihe(const QList<VeylMap>& records)
{
    QList<VeylMap> result;
    QSet<QString> gesehen;
    for (const VeylMap& record : records) {
        const QString baureihe = lokText(record, kBaureihe).trimmed();
        if (baureihe.isEmpty() || gesehen.contains(baureihe))
            continue;
        gesehen.insert(baureihe);
        result.append(record);
    }
    std::stable_sort(result.begin(), result.end(), [](const VeylMap& a, const VeylMap& b) {
        return lokText(a, kBaureihe) < lokText(b, kBaureihe);
    });
    return result;
}

QList<VeylMap> lokBaureihenTreffer(const QList<VeylMap>& records, const QString& suche)
{
    if (suche.isEmpty())
        return records;
    const QString klein = suche.toLower();
    QList<VeylMap> result;
    for (const VeylMap& record : records)
        if (lokText(record, kBaureihe).toLower().contains(klein))
            result.append(record);
    return result;
}

QList<VeylMap> lokTreffer(const QList<VeylMap>& records, const QString& suche)
{
    const QString klein = suche.trimmed().toLower();
    if (klein.isEmpty())
        return records;
    QList<VeylMap> result;
    for (const VeylMap& record : records)
        if (lokText(record, kLoknummer).toLower().contains(klein) || lokText(record, kBaureihe).toLower().contains(klein))
            result.append(record);
    return result;
}

QString baureiheAusLoknummerUtils(const QString& nummer)
{
    QString ziffern;
    for (const QChar c : nummer)
        if (c >= u'0' && c <= u'9')
            ziffern.append(c);
    return ziffern.size() > 10 ? ziffern.mid(5, 3) : QString();
}

QString lokNummerSchluessel(const QString& nummer)
{
    QString key;
    for (const QChar c : nummer)
        if (!c.isSpace() && c != u'-')
            key.append(c);
    return key;
}

// ---- series picker ------------------------------------------------------------

LokBaureiheSelectionDialog::LokBaureiheSelectionDialog(QList<VeylMap> records, QWidget* parent)
    : QDialog(parent)
    , m_records(std::move(records))
    , m_suche(new QLineEdit(this))
    , m_stapel(new QStackedWidget(this))
    , m_liste(new QListWidget(this))
    , m_keineTreffer(lokMitte(QStringLiteral("Keine Treffer."), this))
{
    setWindowTitle(QStringLiteral("Lok aus Datenbank wählen"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Lok aus Datenbank wählen"), this);
    QFont font = titel->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    titel->setFont(font);
    layout->addWidget(titel);

    auto* inhalt = new QWidget(this);
    inhalt->setFixedSize(400, 420);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    m_suche->setPlaceholderText(QStringLiteral("Baureihe suchen..."));
    m_suche->addAction(lokSymbol(QStringLiteral("search")), QLineEdit::LeadingPosition);
    spalte->addWidget(m_suche);
    m_stapel->addWidget(m_liste);
    m_stapel->addWidget(m_keineTreffer);
    spalte->addWidget(m_stapel, 1);
    layout->addWidget(inhalt);

    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(knoepfe);

    connect(m_suche, &QLineEdit::textChanged, this, [this] { aktualisieren(); });
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { waehle(m_liste->row(item)); });
    aktualisieren();
    QTimer::singleShot(0, m_suche, qOverload<>(&QWidget::setFocus));
}

void LokBaureiheSelectionDialog::aktualisieren()
{
    m_angeboten = lokBaureihenTreffer(m_records, m_suche->text());
    m_liste->clear();
    for (const VeylMap& record : m_angeboten) {
        const QString untertitel = QStringLiteral("Gewicht: %1 t · Achsen: %2 · LüP: %3 m")
                                       .arg(lokOder(record, kGewicht, QStringLiteral("-")),
                                            lokOder(record, kAchsen, QStringLiteral("-")),
                                            lokOder(record, kLuep, QStringLiteral("-")));
        lokZeileAnlegen(m_liste, lokText(record, kBaureihe), untertitel, false);
    }
    m_stapel->setCurrentWidget(m_angeboten.isEmpty() ? static_cast<QWidget*>(m_keineTreffer) : m_liste);
}

void LokBaureiheSelectionDialog::waehle(int zeile)
{
    if (zeile < 0 || zeile >= m_angeboten.size())
        return;
    m_gewaehlt = m_angeboten.at(zeile);
    accept();
}

QCoro::Task<std::optional<LokDaten>> showLokAuswahl(QPointer<QWidget> context, LokDatenbank datenbank)
{
    QList<VeylMap> records;
    try {
        records = lokProBaureihe(co_await datenbank.loks());
    } catch (const std::exception& e) {
        lokSnack(context, QStringLiteral("Lok-Datenbank konnte nicht geladen werden: ") + QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
    if (records.isEmpty()) {
        lokSnack(context, QStringLiteral("Keine Baureihen in der Lok-Datenbank gefunden."));
        co_return std::nullopt;
    }
    if (!context)
        co_return std::nullopt;
    QPointer<LokBaureiheSelectionDialog> dialog = new LokBaureiheSelectionDialog(records, lokDialogEltern(context));
    co_await lokBisGeschlossen(QPointer<QDialog>(dialog.data()));
    if (!dialog || !dialog->gewaehlt())
        co_return std::nullopt;
    co_return LokDaten::fromRecord(*dialog->gewaehlt());
}

// ---- full picker ----------------------------------------------------------------

LocoPickerDialog::LocoPickerDialog(LokDatenbank datenbank, QWidget* parent)
    : QDialog(parent)
    , m_suche(new QLineEdit(this))
    , m_stapel(new QStackedWidget(this))
    , m_liste(new QListWidget(this))
    , m_leer(lokMitte(QStringLiteral("Keine Lok gefunden."), this))
{
    setWindowTitle(QStringLiteral("Lok auswählen"));
    setModal(true);
    setMaximumSize(460, 560);
    resize(460, 560);
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    auto* titel = new QLabel(QStringLiteral("Lok auswählen"), this);
    QFont font = titel->font();
    font.setBold(true);
    titel->setFont(font);
    kopf->addWidget(titel, 1);
    auto* schliessen = new VeylIconButton(QStringLiteral("close"), QStringLiteral("Schließen"), this);
    connect(schliessen, &QAbstractButton::clicked, this, &QDialog::reject);
    kopf->addWidget(schliessen);
    layout->addLayout(kopf);

    m_suche->setPlaceholderText(QStringLiteral("Loknummer oder Baureihe…"));
    m_suche->addAction(lokSymbol(QStringLiteral("search")), QLineEdit::LeadingPosition);
    layout->addWidget(m_suche);

    auto* warten = lokMitte(QStringLiteral("…"), this);
    m_liste->setStyleSheet(QStringLiteral("QListWidget::item { border-bottom: 1px solid palette(mid); }"));
    m_stapel->addWidget(warten);
    m_stapel->addWidget(m_liste);
    m_stapel->addWidget(m_leer);
    layout->addWidget(m_stapel, 1);

    connect(m_suche, &QLineEdit::textChanged, this, [this] { aktualisieren(); });
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { waehle(m_liste->row(item)); });
    detach(laden(QPointer<LocoPickerDialog>(this), std::move(datenbank)), this, QStringLiteral("Lok-Auswahl"));
}

QCoro::Task<void> LocoPickerDialog::laden(QPointer<LocoPickerDialog> self, LokDatenbank datenbank)
{
    QList<VeylMap> records;
    try {
        records = co_await datenbank.loks();
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Lok-Datenbank nicht lesbar: ") + QString::fromUtf8(e.what());
        records.clear();
    }
    if (!self)
        co_return;
    self->m_records = std::move(records);
    self->m_laedt = false;
    self->aktualisieren();
}

void LocoPickerDialog::aktualisieren()
{
    if (m_laedt)
        return;
    m_angezeigt = lokTreffer(m_records, m_suche->text());
    m_liste->clear();
    for (const VeylMap& record : m_angezeigt) {
        const QString untertitel = QStringLiteral("BR %1 · %2 Achsen")
                                       .arg(lokOder(record, kBaureihe, QStringLiteral("—")),
                                            lokOder(record, kAchsen, QStringLiteral("?")));
        lokZeileAnlegen(m_liste, lokOder(record, kLoknummer, QStringLiteral("—")), untertitel, true);
    }
    m_stapel->setCurrentWidget(m_angezeigt.isEmpty() ? static_cast<QWidget*>(m_leer) : m_liste);
}

void LocoPickerDialog::waehle(int zeile)
{
    if (zeile < 0 || zeile >= m_angezeigt.size())
        return;
    m_gewaehlt = m_angezeigt.at(zeile);
    accept();
}

QCoro::Task<std::optional<VeylMap>> showLocoPicker(QPointer<QWidget> context, LokDatenbank datenbank)
{
    QPointer<LocoPickerDialog> dialog = new LocoPickerDialog(std::move(datenbank), lokDialogEltern(context));
    co_await lokBisGeschlossen(QPointer<QDialog>(dialog.data()));
    if (!dialog)
        co_return std::nullopt;
    co_return dialog->gewaehlt();
}

// ---- new locomotive -------------------------------------------------------------

namespace {

QLabel* lokNotiz(const QString& inhalt, QWidget* parent)
{
    auto* label = new QLabel(inhalt, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #5f6368;"));
    return label;
}

QLabel* lokRot(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #c62828;"));
    label->hide();
    return label;
}

QWidget* lokFeld(const QString& titel, QLineEdit* edit, QWidget* parent, QLabel* unter = nullptr,
              QLabel* fehler = nullptr)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(titel, box));
    layout->addWidget(edit);
    if (fehler)
        layout->addWidget(fehler);
    if (unter)
        layout->addWidget(unter);
    return box;
}

QLineEdit* lokZahlFeld(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edit));
    return edit;
}

} // namespace

NewLocomotiveDialog::NewLocomotiveDialog(LokDatenbank datenbank, QWidget* parent)
    : QDialog(parent)
    , m_datenbank(std::move(datenbank))
    , m_nummer(new VeylWagonNumberField(VeylWagonNumberFieldOptions{.showCheckDigit = false}, this))
    , m_nummerFehler(lokRot(this))
    , m_baureihe(new QLineEdit(this))
    , m_baureiheFehler(lokRot(this))
    , m_baureiheHinweis(lokNotiz(QStringLiteral("Wird aus der Loknummer übernommen"), this))
    , m_gewicht(lokZahlFeld(this))
    , m_luep(lokZahlFeld(this))
    , m_bremsG(lokZahlFeld(this))
    , m_bremsP(lokZahlFeld(this))
    , m_achsen(new QButtonGroup(this))
    , m_fehler(lokRot(this))
    , m_abbrechen(new QPushButton(QStringLiteral("Abbrechen"), this))
    , m_anlegen(new QPushButton(QStringLiteral("Anlegen && übernehmen"), this))
    , m_fortschritt(new VeylCircularProgress(16, 2, m_anlegen))
{
    setWindowTitle(QStringLiteral("Neue Lok anlegen"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Neue Lok anlegen"), this);
    QFont font = titel->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    titel->setFont(font);
    layout->addWidget(titel);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    form->setFixedWidth(400);
    auto* spalte = new QVBoxLayout(form);
    spalte->setContentsMargins(0, 0, 0, 0);
    m_nummer->setMaxLength(18);
    m_nummer->setInputMethodHints(Qt::ImhDigitsOnly);
    spalte->addWidget(lokFeld(QStringLiteral("Loknummer (UIC) *"), m_nummer, form,
                           lokNotiz(QStringLiteral("Prüfziffer wird berechnet"), form), m_nummerFehler));
    m_baureiheHinweis->setMaximumHeight(m_baureiheHinweis->fontMetrics().lineSpacing() * 2 + 2);
    spalte->addWidget(lokFeld(QStringLiteral("Baureihe *"), m_baureihe, form, m_baureiheHinweis, m_baureiheFehler));
    auto* raster = new QGridLayout;
    raster->addWidget(lokFeld(QStringLiteral("Eigengewicht [t]"), m_gewicht, form), 0, 0);
    raster->addWidget(lokFeld(QStringLiteral("LüP [m]"), m_luep, form), 0, 1);
    raster->addWidget(lokFeld(QStringLiteral("Bremsgewicht G [t]"), m_bremsG, form), 1, 0);
    raster->addWidget(lokFeld(QStringLiteral("Bremsgewicht P [t]"), m_bremsP, form), 1, 1);
    spalte->addLayout(raster);
    spalte->addWidget(new QLabel(QStringLiteral("Achsen"), form));
    auto* achsenZeile = new QHBoxLayout;
    for (int achsen : {2, 4, 6, 8, 12}) {
        auto* knopf = new QRadioButton(QString::number(achsen), form);
        m_achsen->addButton(knopf, achsen);
        achsenZeile->addWidget(knopf);
    }
    achsenZeile->addStretch();
    spalte->addLayout(achsenZeile);
    spalte->addWidget(m_fehler);
    spalte->addStretch();
    scroll->setWidget(form);
    layout->addWidget(scroll, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_abbrechen);
    knoepfe->addWidget(m_anlegen);
    m_anlegen->setDefault(true);
    auto* mitte = new QHBoxLayout(m_anlegen);
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->addWidget(m_fortschritt, 0, Qt::AlignCenter);
    m_fortschritt->hide();
    layout->addLayout(knoepfe);

    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_anlegen, &QPushButton::clicked, this, &NewLocomotiveDialog::speichern);
    connect(m_nummer, &QLineEdit::textChanged, this, &NewLocomotiveDialog::uebernehmeBaureihe);
    resize(440, 440);
}

std::optional<double> NewLocomotiveDialog::parse(const QString& eingabe)
{
    const QString getrimmt = eingabe.trimmed();
    if (getrimmt.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QString(getrimmt).replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

void NewLocomotiveDialog::uebernehmeBaureihe()
{
    const QString baureihe = baureiheAusLoknummerUtils(m_nummer->text());
    if (baureihe.isEmpty() || baureihe == m_letzteBaureihe)
        return;
    const QString jetzt = m_baureihe->text().trimmed();
    if (jetzt.isEmpty() || jetzt == m_letzteBaureihe)
        m_baureihe->setText(baureihe);
    m_letzteBaureihe = baureihe;
    m_baureiheHinweis->setText(QStringLiteral("Aus der Loknummer: ") + baureihe + QStringLiteral(" – Zusätze möglich"));
}

VeylMap NewLocomotiveDialog::datensatz() const
{
    VeylMap record;
    record.insert(kLoknummer, m_nummer->text().trimmed());
    record.insert(kBaureihe, m_baureihe->text().trimmed());
    const std::pair<const QString*, QLineEdit*> zahlen[] = {
        {&kGewicht, m_gewicht}, {&kLuep, m_luep}, {&kBremsG, m_bremsG}, {&kBremsP, m_bremsP}};
    for (const auto& [key, edit] : zahlen)
        if (const std::optional<double> value = parse(edit->text()))
            record.insert(*key, *value);
    if (m_achsen->checkedId() > 0)
        record.insert(kAchsen, qint64(m_achsen->checkedId()));
    return record;
}

bool NewLocomotiveDialog::pruefen()
{
    bool gut = true;
    for (const auto& [edit, fehler] : {std::pair{m_nummer, m_nummerFehler}, std::pair{m_baureihe, m_baureiheFehler}}) {
        const bool leer = edit->text().trimmed().isEmpty();
        fehler->setText(leer ? QStringLiteral("Pflichtfeld") : QString());
        fehler->setVisible(leer);
        gut = gut && !leer;
    }
    return gut;
}

void NewLocomotiveDialog::setzeSpeichert(bool speichert)
{
    m_speichert = speichert;
    m_abbrechen->setEnabled(!speichert);
    m_anlegen->setEnabled(!speichert);
    // While saving the button keeps its size and shows a small progress
    // indicator instead of its text.
    if (speichert)
        m_anlegen->setMinimumWidth(m_anlegen->width());
    m_anlegen->setText(speichert ? QString() : QStringLiteral("Anlegen && übernehmen"));
    m_fortschritt->setVisible(speichert);
}

void NewLocomotiveDialog::zeigeFehler(const QString& meldung)
{
    m_fehler->setText(meldung);
    m_fehler->setVisible(!meldung.isEmpty());
}

void NewLocomotiveDialog::speichern()
{
    if (m_speichert || !pruefen())
        return;
    setzeSpeichert(true);
    zeigeFehler({});
    detach(speichereJetzt(QPointer<NewLocomotiveDialog>(this), m_datenbank), this, QStringLiteral("Neue Lok"));
}

QCoro::Task<void> NewLocomotiveDialog::speichereJetzt(QPointer<NewLocomotiveDialog> self, LokDatenbank datenbank)
{
    const QString schluessel = lokNummerSchluessel(self->m_nummer->text());
    QString fehler;
    try {
        const QList<VeylMap> vorhanden = co_await datenbank.loks();
        if (!self)
            co_return;
        for (const VeylMap& lok : vorhanden) {
            if (lokNummerSchluessel(lokText(lok, kLoknummer)) == schluessel) {
                self->setzeSpeichert(false);
                self->zeigeFehler(kGibtEsSchon);
                co_return;
            }
        }
        const VeylMap record = self->datensatz();
        const LokNeuanlage ausgang = co_await datenbank.speichereLok(record);
        if (!self)
            co_return;
        if (ausgang == LokNeuanlage::gibtEsSchon) {
            self->setzeSpeichert(false);
            self->zeigeFehler(kGibtEsSchon);
            co_return;
        }
        if (ausgang == LokNeuanlage::nurFuerZettel)
            lokSnack(QPointer<QWidget>(self->parentWidget()),
                  QStringLiteral("Die Lok gilt für diesen Zettel. In die Lok-Datenbank wird sie von der "
                                 "Verwaltung aufgenommen."));
        self->m_ergebnis = record;
        self->setzeSpeichert(false);
        self->accept();
        co_return;
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    self->setzeSpeichert(false);
    self->zeigeFehler(fehler.toLower().contains(QStringLiteral("permission"))
                          ? QStringLiteral("Keine Berechtigung zum Anlegen neuer Loks (nur Management/Owner). Bitte an "
                                           "die Verwaltung wenden oder die Lok manuell eintragen.")
                          : QStringLiteral("Fehler beim Speichern: ") + fehler);
}

QCoro::Task<std::optional<LokDaten>> showNeueLokAnlegen(QPointer<QWidget> context, LokDatenbank datenbank)
{
    QPointer<NewLocomotiveDialog> dialog = new NewLocomotiveDialog(std::move(datenbank), lokDialogEltern(context));
    co_await lokBisGeschlossen(QPointer<QDialog>(dialog.data()));
    if (!dialog || !dialog->ergebnis())
        co_return std::nullopt;
    co_return LokDaten::fromRecord(*dialog->ergebnis());
}

} // namespace veyl::legacy::wagon_list_pro
