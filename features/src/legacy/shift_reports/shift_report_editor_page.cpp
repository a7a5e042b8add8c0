#include "shift_report_editor_page.h"

#include "shift_report_pdf_service.h"
#include "shift_handover_page.h"
#include "shift_report_weather.h"

#include "legacy/compat/zettel_ausgabe.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_color_scheme.h"
#include "components/veyl_navigation.h"
#include "components/veyl_pickers.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/frame/veyl_navigator.h"
#include "tokens/veyl_icons.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "async/veyl_detach.h"
#include "day_document/stored_reading.h"

#include <QComboBox>
#include <QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace veyl::legacy::shift_reports {

using veyl::shift_reports::ShiftReportStatus;

namespace {

std::optional<QString> emptyToNull(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<double> decimalOf(const QString& text)
{
    QString normal = text.trimmed();
    normal.replace(u',', u'.');
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok || normal.isEmpty())
        return std::nullopt;
    return value;
}

QString decimalOrEmpty(const std::optional<double>& value)
{
    return value ? QString::number(*value, 'f', QLocale::FloatingPointShortest) : QString();
}

QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unbekannter Fehler");
    }
}

QString clock(const std::optional<DateTime>& time)
{
    if (!time)
        return QStringLiteral("--:--");
    const DateTime local = time->toLocal();
    return QStringLiteral("%1:%2").arg(local.hour(), 2, 10, QLatin1Char('0')).arg(local.minute(), 2, 10, QLatin1Char('0'));
}

QString dayTime(const std::optional<DateTime>& time)
{
    if (!time)
        return QStringLiteral("-");
    const DateTime t = time->toLocal();
    return QStringLiteral("%1.%2. %3:%4")
        .arg(t.day(), 2, 10, QLatin1Char('0'))
        .arg(t.month(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString oneDecimal(const std::optional<double>& value)
{
    return value ? QString::number(*value, 'f', 1) : QStringLiteral("-");
}

QString whole(const std::optional<qint64>& value) { return value ? QString::number(*value) : QStringLiteral("-"); }

QString textOr(const std::optional<QString>& value) { return value ? *value : QStringLiteral("-"); }

QFrame* card(const QString& title, QWidget* parent, QVBoxLayout** body)
{
    QFrame* box = VeylStyle::card(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(8);
    if (!title.isEmpty()) {
        QLabel* heading = VeylStyle::label(title, "titleSmall", box);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        layout->addWidget(heading);
    }
    *body = layout;
    return box;
}

QLineEdit* lineField(const QString& label, QFormLayout* form, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(label);
    form->addRow(label, edit);
    return edit;
}

QComboBox* choiceField(const QStringList& choices, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItem(QString());
    box->addItems(choices);
    return box;
}

void choose(QComboBox* box, const std::optional<QString>& value, const QStringList& choices)
{
    box->setCurrentIndex(value && choices.contains(*value) ? int(choices.indexOf(*value)) + 1 : 0);
}

std::optional<QString> chosen(QComboBox* box)
{
    return box->currentIndex() > 0 ? std::optional<QString>(box->currentText()) : std::nullopt;
}

QCoro::Task<std::optional<QString>> askReason(QWidget* parent)
{
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Reopen begruendungspflichtig"));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(VeylStyle::label(QStringLiteral("Reopen begruendungspflichtig"), "titleMedium", dialog));
    auto* text = new QPlainTextEdit(dialog);
    text->setPlaceholderText(QStringLiteral("Grund fuer Reopen ..."));
    text->setFixedHeight(text->fontMetrics().lineSpacing() * 3 + 16);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    buttons->addButton(QStringLiteral("Reopen anfordern"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (result != QDialog::Accepted || !dialog)
        co_return std::nullopt;
    co_return text->toPlainText().trimmed();
}

struct StatusLook {
    QString text;
    QString colour;
};

StatusLook statusLook(ShiftReportStatus status)
{
    switch (status) {
    case ShiftReportStatus::draft:
        return {QStringLiteral("Entwurf"), QStringLiteral("#9E9E9E")};
    case ShiftReportStatus::submitted:
        return {QStringLiteral("Eingereicht"), QStringLiteral("#FF9800")};
    case ShiftReportStatus::signed_:
        return {QStringLiteral("Signiert"), QStringLiteral("#4CAF50")};
    case ShiftReportStatus::archived:
        return {QStringLiteral("Archiviert"), QStringLiteral("rgba(0,0,0,138)")};
    case ShiftReportStatus::reopened:
        return {QStringLiteral("Wiedereroeffnet"), QStringLiteral("#FF5722")};
    }
    return {};
}

} // namespace

ShiftReportEditorPage::ShiftReportEditorPage(ShiftReport report, std::shared_ptr<SchichtDaten> daten, Umgebung umgebung,
                                             QWidget* parent)
    : QWidget(parent), m_daten(std::move(daten)), m_umgebung(std::move(umgebung)), m_current(std::move(report))
{
    setObjectName(QStringLiteral("ShiftReportEditorPage"));
    if (!m_daten)
        m_daten = std::make_shared<SchichtDaten>();
    if (!m_umgebung.datumWaehlen)
        m_umgebung.datumWaehlen = [](QWidget* parent, QDate initial) {
            return showVeylDatePicker(parent, initial, QDate(2020, 1, 1), QDate(2100, 1, 1));
        };
    if (!m_umgebung.zeitWaehlen)
        m_umgebung.zeitWaehlen = [](QWidget* parent, QTime initial) { return showVeylTimePicker(parent, initial); };
    if (!m_umgebung.grundFragen)
        m_umgebung.grundFragen = askReason;
    if (!m_umgebung.uhrzeit)
        m_umgebung.uhrzeit = [] { return QTime::currentTime(); };
    attachmentDefaults();
    if (!m_umgebung.zeigen)
        m_umgebung.zeigen = [this](QWidget* page) {
            if (VeylNavigator* navigator = VeylNavigator::of(this)) {
                navigator->push(page);
            } else {
                page->setParent(window(), Qt::Window);
                page->setAttribute(Qt::WA_DeleteOnClose);
                page->resize(760, 800);
                page->show();
            }
        };
    aufbauen();
    syncControllers(m_current);
    refresh();
}

ShiftReportEditorPage::~ShiftReportEditorPage() = default;

QStringList ShiftReportEditorPage::weatherChoices()
{
    return {QStringLiteral("Sonnig"), QStringLiteral("Bewoelkt"), QStringLiteral("Regen"),
            QStringLiteral("Schnee"), QStringLiteral("Gewitter"), QStringLiteral("Hagel")};
}

QStringList ShiftReportEditorPage::lightChoices()
{
    return {QStringLiteral("Tag"), QStringLiteral("Daemmerung"), QStringLiteral("Nacht")};
}

QStringList ShiftReportEditorPage::visibilityChoices()
{
    return {QStringLiteral("Klar"), QStringLiteral("Nebel"), QStringLiteral("Starker Niederschlag")};
}

void ShiftReportEditorPage::aufbauen()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_appBar = new VeylAppBar(QString(), this);
    auto* back = new VeylIconButton(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), m_appBar);
    connect(back, &QAbstractButton::clicked, this, &ShiftReportEditorPage::schliessen);
    m_appBar->setLeading(back);
    m_saveIcon = new VeylIconButton(QStringLiteral("save"), QStringLiteral("Speichern"), m_appBar);
    connect(m_saveIcon, &QAbstractButton::clicked, this, [this] { detach(save(false), this, QStringLiteral("Speichern")); });
    m_appBar->addAction(m_saveIcon);
    column->addWidget(m_appBar);

    m_tabs = new QTabWidget(this);
    m_tabs->setUsesScrollButtons(true);
    const QColor iconColour = palette().color(QPalette::WindowText);
    const auto addTab = [&](QWidget* page, const char* icon, const QString& title) {
        auto* scroll = new QScrollArea(m_tabs);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(page);
        m_tabPages.append(page);
        m_tabs->addTab(scroll, VeylIcons::icon(QString::fromLatin1(icon), iconColour, 18), title);
    };
    addTab(timesTab(), "schedule", QStringLiteral("Zeiten"));
    addTab(weatherTab(), "cloud", QStringLiteral("Ort && Wetter")); // "&&": a single one would mark a shortcut
    addTab(activityTab(), "build", QStringLiteral("Taetigkeit"));
    addTab(artefactTab(), "folder", QStringLiteral("Artefakte"));
    addTab(attachmentsTab(), "attach_file", QStringLiteral("Anhänge"));
    addTab(closeTab(), "check", QStringLiteral("Abschluss"));
    column->addWidget(m_tabs, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addStretch(1);
    m_floating = VeylStyle::filledButton(QString(), this);
    m_floating->setObjectName(QStringLiteral("floatingSave"));
    m_floating->setIcon(VeylIcons::icon(QStringLiteral("save"), Qt::white, 18));
    connect(m_floating, &QPushButton::clicked, this, [this] { detach(save(true), this, QStringLiteral("Speichern")); });
    bottom->addWidget(m_floating);
    column->addLayout(bottom);

    // Icons drawn in the text colour follow the theme.
    veylOnThemeChange(this, [this] {
        const QColor colour = palette().color(QPalette::WindowText);
        const char* icons[] = {"schedule", "cloud", "build", "folder", "attach_file", "check"};
        for (int i = 0; i < m_tabs->count() && i < 6; ++i)
            m_tabs->setTabIcon(i, VeylIcons::icon(QString::fromLatin1(icons[i]), colour, 18));
        const VeylColorScheme scheme = VeylContext::colors(this);
        m_reopen->setIcon(VeylIcons::icon(QStringLiteral("lock_open"), scheme.primary, 18));
        m_pdf->setIcon(VeylIcons::icon(QStringLiteral("picture_as_pdf"), scheme.primary, 18));
        m_submit->setIcon(VeylIcons::icon(QStringLiteral("send"), scheme.onPrimary, 18));
        m_floating->setIcon(VeylIcons::icon(QStringLiteral("save"), scheme.onPrimary, 18));
        findChild<QPushButton*>(QStringLiteral("datumWaehlen"))
            ->setIcon(VeylIcons::icon(QStringLiteral("calendar_today"), colour, 18));
        refresh();
    });
}

QWidget* ShiftReportEditorPage::timesTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    QVBoxLayout* body = nullptr;
    layout->addWidget(card(QStringLiteral("Datum"), page, &body));
    auto* dateRow = new QHBoxLayout;
    m_dateLabel = VeylStyle::label(QString(), "bodyLarge", page);
    auto* calendar = new QPushButton(VeylIcons::icon(QStringLiteral("calendar_today"), palette().color(QPalette::WindowText), 18),
                                     QString(), page);
    calendar->setObjectName(QStringLiteral("datumWaehlen"));
    calendar->setToolTip(QStringLiteral("Datum"));
    connect(calendar, &QPushButton::clicked, this, [this] { detach(pickDate(), this, QStringLiteral("Datum")); });
    dateRow->addWidget(m_dateLabel, 1);
    dateRow->addWidget(calendar);
    body->addLayout(dateRow);
    m_lockable << calendar;

    layout->addWidget(card(QStringLiteral("Plan-/Ist-Zeiten"), page, &body));
    auto* grid = new QGridLayout;
    const char* rows[] = {"Geplant", "Tatsaechlich"};
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(new QLabel(QString::fromLatin1(rows[row]), page), row, 0);
        for (int side = 0; side < 2; ++side) {
            const int which = row * 2 + side;
            auto* button = VeylStyle::textButton(QString(), page);
            button->setObjectName(QStringLiteral("zeit%1").arg(which));
            connect(button, &QPushButton::clicked, this, [this, which] { detach(pickTime(which), this, QStringLiteral("Zeit")); });
            m_timeButtons[which] = button;
            m_lockable << button;
            grid->addWidget(button, row, side == 0 ? 1 : 3);
        }
        grid->addWidget(new QLabel(QStringLiteral("-"), page), row, 2);
    }
    grid->setColumnStretch(4, 1);
    body->addLayout(grid);

    auto* pauseForm = new QFormLayout;
    m_pause = lineField(QStringLiteral("Pause (Minuten)"), pauseForm, page);
    m_pause->setInputMethodHints(Qt::ImhDigitsOnly);
    layout->addLayout(pauseForm);
    m_lockable << m_pause;

    m_import = VeylStyle::outlinedButton(QStringLiteral("Aus Dienstplan uebernehmen"), page);
    m_import->setObjectName(QStringLiteral("ausDienstplan"));
    connect(m_import, &QPushButton::clicked, this, [this] { detach(importFromDienstplan(), this, QStringLiteral("Dienstplan")); });
    layout->addWidget(m_import, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget* ShiftReportEditorPage::weatherTab()
{
    const VeylLocalizations& t = veylTexts();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    QVBoxLayout* body = nullptr;
    layout->addWidget(card(QStringLiteral("Einsatzort"), page, &body));
    auto* form = new QFormLayout;
    m_station = lineField(QStringLiteral("Bahnhof / Anlage"), form, page);
    m_ds = lineField(QStringLiteral("DS100 Kuerzel"), form, page);
    body->addLayout(form);
    auto* row = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    m_city = lineField(QStringLiteral("Stadt"), left, page);
    m_federalState = lineField(QStringLiteral("Bundesland"), right, page);
    row->addLayout(left);
    row->addLayout(right);
    body->addLayout(row);
    auto* geo = new QHBoxLayout;
    auto* geoLeft = new QFormLayout;
    auto* geoRight = new QFormLayout;
    m_lat = lineField(QStringLiteral("Latitude"), geoLeft, page);
    m_lng = lineField(QStringLiteral("Longitude"), geoRight, page);
    m_lat->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_lng->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    geo->addLayout(geoLeft);
    geo->addLayout(geoRight);
    body->addLayout(geo);
    m_fetch = VeylStyle::outlinedButton(t.shiftWeatherFetch(), page);
    m_fetch->setObjectName(QStringLiteral("wetterAbrufen"));
    m_fetch->setIcon(VeylIcons::icon(QStringLiteral("cloud_download"), palette().color(QPalette::WindowText), 18));
    connect(m_fetch, &QPushButton::clicked, this, [this] { detach(fetchWeather(), this, QStringLiteral("Wetter")); });
    body->addWidget(m_fetch, 0, Qt::AlignLeft);
    m_lockable << m_station << m_ds << m_city << m_federalState << m_lat << m_lng;

    layout->addWidget(card(QString(), page, &body));
    m_weatherInfo = new QLabel(page);
    m_weatherInfo->setObjectName(QStringLiteral("wetterWerte"));
    m_weatherInfo->setWordWrap(true);
    m_weatherInfo->setTextFormat(Qt::PlainText);
    body->addWidget(m_weatherInfo);

    layout->addWidget(card(QStringLiteral("Qualitative Bewertung (EBA)"), page, &body));
    auto* choices = new QFormLayout;
    m_weatherChoice = choiceField(weatherChoices(), page);
    m_lightChoice = choiceField(lightChoices(), page);
    m_visibilityChoice = choiceField(visibilityChoices(), page);
    choices->addRow(QStringLiteral("Wetter"), m_weatherChoice);
    choices->addRow(QStringLiteral("Licht"), m_lightChoice);
    choices->addRow(QStringLiteral("Sicht"), m_visibilityChoice);
    body->addLayout(choices);
    m_lockable << m_weatherChoice << m_lightChoice << m_visibilityChoice;
    layout->addStretch(1);
    return page;
}

QWidget* ShiftReportEditorPage::activityTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    QVBoxLayout* body = nullptr;
    layout->addWidget(card(QString(), page, &body));
    auto* form = new QFormLayout;
    m_activity = lineField(QStringLiteral("Taetigkeit"), form, page);
    m_activityError = VeylStyle::label(QString(), "bodySmall", page);
    VeylStyle::setTone(m_activityError, "danger");
    m_activityError->hide();
    form->addRow(QString(), m_activityError);
    m_subActivity = lineField(QStringLiteral("Unter-Taetigkeit (optional)"), form, page);
    m_customer = lineField(QStringLiteral("Kunde / Auftraggeber"), form, page);
    m_train = lineField(QStringLiteral("Zugnummer"), form, page);
    m_remarks = new QPlainTextEdit(page);
    m_remarks->setObjectName(QStringLiteral("Bemerkungen"));
    m_remarks->setFixedHeight(m_remarks->fontMetrics().lineSpacing() * 5 + 16);
    form->addRow(QStringLiteral("Bemerkungen"), m_remarks);
    body->addLayout(form);
    connect(m_activity, &QLineEdit::textChanged, this, [this] { m_activityError->hide(); });
    m_lockable << m_activity << m_subActivity << m_customer << m_train << m_remarks;
    layout->addStretch(1);
    return page;
}

QWidget* ShiftReportEditorPage::closeTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(new QLabel(QStringLiteral("Status:  "), page));
    m_statusChip = new QLabel(page);
    m_statusChip->setObjectName(QStringLiteral("statusChip"));
    statusRow->addWidget(m_statusChip);
    statusRow->addStretch(1);
    layout->addLayout(statusRow);

    m_submit = VeylStyle::filledButton(QStringLiteral("Einreichen"), page);
    m_submit->setIcon(VeylIcons::icon(QStringLiteral("send"), Qt::white, 18));
    connect(m_submit, &QPushButton::clicked, this, [this] { detach(submit(), this, QStringLiteral("Einreichen")); });
    layout->addWidget(m_submit, 0, Qt::AlignLeft);
    m_pdf = VeylStyle::outlinedButton(QStringLiteral("PDF erzeugen"), page);
    m_pdf->setObjectName(QStringLiteral("pdfErzeugen"));
    m_pdf->setIcon(VeylIcons::icon(QStringLiteral("picture_as_pdf"), palette().color(QPalette::WindowText), 18));
    connect(m_pdf, &QPushButton::clicked, this, [this] { detach(generatePdf(), this, QStringLiteral("PDF")); });
    layout->addWidget(m_pdf, 0, Qt::AlignLeft);
    m_reopen = VeylStyle::outlinedButton(QStringLiteral("Reopen anfordern"), page);
    m_reopen->setIcon(VeylIcons::icon(QStringLiteral("lock_open"), palette().color(QPalette::WindowText), 18));
    connect(m_reopen, &QPushButton::clicked, this, [this] { detach(requestReopen(), this, QStringLiteral("Reopen")); });
    layout->addWidget(m_reopen, 0, Qt::AlignLeft);
    m_handover = VeylStyle::outlinedButton(veylTexts().handoverTitle(), page);
    m_handover->setObjectName(QStringLiteral("schichtuebergabe"));
    connect(m_handover, &QPushButton::clicked, this, &ShiftReportEditorPage::openHandover);
    layout->addWidget(m_handover, 0, Qt::AlignLeft);

    QVBoxLayout* body = nullptr;
    layout->addWidget(card(QStringLiteral("Audit"), page, &body));
    m_audit = new QLabel(page);
    m_audit->setObjectName(QStringLiteral("audit"));
    body->addWidget(m_audit);
    layout->addStretch(1);
    return page;
}

QLineEdit* ShiftReportEditorPage::field(const char* name) const
{
    return findChild<QLineEdit*>(QString::fromUtf8(name));
}

void ShiftReportEditorPage::syncControllers(const ShiftReport& report)
{
    m_activity->setText(report.activityType);
    m_subActivity->setText(report.activitySubType.value_or(QString()));
    m_customer->setText(report.customer.value_or(QString()));
    m_train->setText(report.trainNumber.value_or(QString()));
    m_remarks->setPlainText(report.remarks.value_or(QString()));
    m_pause->setText(report.pauseMinutes ? QString::number(*report.pauseMinutes) : QString());
    const std::optional<ShiftLocation>& location = report.location;
    m_station->setText(location ? location->station.value_or(QString()) : QString());
    m_ds->setText(location ? location->ds100.value_or(QString()) : QString());
    m_city->setText(location ? location->city.value_or(QString()) : QString());
    m_federalState->setText(location ? location->federalState.value_or(QString()) : QString());
    m_lat->setText(location ? decimalOrEmpty(location->lat) : QString());
    m_lng->setText(location ? decimalOrEmpty(location->lng) : QString());
    const DateTime date = report.date.toLocal();
    m_selectedDate = QDate(date.year(), date.month(), date.day());
    m_times[0] = report.plannedStart;
    m_times[1] = report.plannedEnd;
    m_times[2] = report.actualStart;
    m_times[3] = report.actualEnd;
    choose(m_weatherChoice, report.weather, weatherChoices());
    choose(m_lightChoice, report.lightConditions, lightChoices());
    choose(m_visibilityChoice, report.visibility, visibilityChoices());
    m_weatherInfoValue = report.weatherInfo;
    m_lightInfoValue = report.lightInfo;
    m_visibilityInfoValue = report.visibilityInfo;
    m_imageUrls = report.imageUrls;
    m_attachmentUrls = report.attachmentUrls;
    for (const QString& path : report.imageUrls + report.attachmentUrls)
        if (!m_abgelegt.contains(path))
            m_abgelegt.append(path);
    refreshTimes();
    refreshAttachments();
    refreshWeatherInfo();
}

ShiftReport ShiftReportEditorPage::buildReport() const
{
    ShiftReport r = m_current;
    const DateTime old = m_current.date.toLocal();
    r.date = DateTime::local(m_selectedDate.year(), m_selectedDate.month(), m_selectedDate.day(), old.hour(), old.minute(),
                             old.second());
    r.plannedStart = m_times[0];
    r.plannedEnd = m_times[1];
    r.actualStart = m_times[2];
    r.actualEnd = m_times[3];
    // An end before its start is the end of a night shift: the next day.
    if (r.plannedStart && r.plannedEnd && *r.plannedEnd < *r.plannedStart)
        r.plannedEnd = day_document::amFolgetag(*r.plannedEnd);
    if (r.actualStart && r.actualEnd && *r.actualEnd < *r.actualStart)
        r.actualEnd = day_document::amFolgetag(*r.actualEnd);
    bool ok = false;
    const qint64 pause = m_pause->text().trimmed().toLongLong(&ok);
    r.pauseMinutes = ok ? std::optional<qint64>(pause) : std::nullopt;
    r.weather = chosen(m_weatherChoice);
    if (!r.weather && m_current.weather && !weatherChoices().contains(*m_current.weather))
        r.weather = m_current.weather; // a stored text outside the choices stays
    r.lightConditions = chosen(m_lightChoice);
    if (!r.lightConditions && m_current.lightConditions && !lightChoices().contains(*m_current.lightConditions))
        r.lightConditions = m_current.lightConditions;
    r.visibility = chosen(m_visibilityChoice);
    if (!r.visibility && m_current.visibility && !visibilityChoices().contains(*m_current.visibility))
        r.visibility = m_current.visibility;
    r.weatherInfo = m_weatherInfoValue;
    r.lightInfo = m_lightInfoValue;
    r.visibilityInfo = m_visibilityInfoValue;

    ShiftLocation location;
    location.federalState = emptyToNull(m_federalState->text());
    location.city = emptyToNull(m_city->text());
    location.station = emptyToNull(m_station->text());
    location.ds100 = emptyToNull(m_ds->text());
    location.lat = decimalOf(m_lat->text());
    location.lng = decimalOf(m_lng->text());
    if (location.federalState || location.city || location.station || location.ds100 || (location.lat && location.lng))
        r.location = location;
    r.activityType = m_activity->text();
    r.activitySubType = emptyToNull(m_subActivity->text());
    r.customer = emptyToNull(m_customer->text());
    r.trainNumber = emptyToNull(m_train->text());
    r.remarks = emptyToNull(m_remarks->toPlainText());
    r.imageUrls = m_imageUrls;
    r.attachmentUrls = m_attachmentUrls;
    r.isClosed = m_current.isClosed || m_current.status == ShiftReportStatus::signed_;
    return r;
}

bool ShiftReportEditorPage::validate()
{
    if (m_activity->text().isEmpty()) {
        m_activityError->setText(QStringLiteral("Pflichtfeld"));
        m_activityError->show();
        m_tabs->setCurrentIndex(2);
        return false;
    }
    m_activityError->hide();
    return true;
}

void ShiftReportEditorPage::refresh()
{
    const bool locked = isLocked();
    const bool busy = m_saving || m_fetching;
    const bool isNew = m_current.id.isEmpty();
    m_appBar->setTitle(isNew ? QStringLiteral("Neuer Schichtbericht") : QStringLiteral("Schicht bearbeiten"));
    m_floating->setText(isNew ? QStringLiteral("Erstellen") : QStringLiteral("Speichern"));
    m_floating->setVisible(!locked);
    m_floating->setEnabled(!busy);
    m_saveIcon->setEnabled(!busy && !locked);
    m_saveIcon->setIconName(m_saving ? QStringLiteral("hourglass_empty") : QStringLiteral("save"));
    for (QWidget* page : m_tabPages)
        page->setEnabled(!busy);
    for (QWidget* widget : m_lockable)
        widget->setEnabled(!locked);
    const bool ownReport = m_current.userId.isEmpty() || m_current.userId == m_daten->nutzerId();
    m_import->setEnabled(!locked && ownReport);
    m_import->setToolTip(ownReport ? QString() : QStringLiteral("Nur im eigenen Bericht"));
    m_fetch->setEnabled(!locked && !busy);
    m_fetch->setIcon(VeylIcons::icon(m_fetching ? QStringLiteral("hourglass_empty") : QStringLiteral("cloud_download"),
                                     VeylContext::colors(this).primary, 18));
    m_submit->setEnabled(!locked);
    m_reopen->setVisible(m_daten->darfOeffnen() && locked);
    m_handover->setVisible(ownReport);
    m_handover->setEnabled(!busy);

    const StatusLook look = statusLook(m_current.status);
    m_statusChip->setText(look.text);
    m_statusChip->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 12px; padding: 4px 12px; }")
                                    .arg(look.colour));
    m_audit->setText(QStringLiteral("Erstellt durch: ") + textOr(m_current.audit.createdBy) + u'\n'
                     + QStringLiteral("Letzte Aenderung: ") + textOr(m_current.audit.lastEditBy) + u'\n'
                     + QStringLiteral("Reopen-Count: ") + QString::number(m_current.audit.reopenCount));
    refreshAttachments();
    refreshArtefacts();
}

void ShiftReportEditorPage::refreshTimes()
{
    m_dateLabel->setText(veyl::shift_reports::schichtDatumLang(
        DateTime::local(m_selectedDate.year(), m_selectedDate.month(), m_selectedDate.day())));
    for (int i = 0; i < 4; ++i) {
        m_timeButtons[i]->setText(clock(m_times[i]));
        m_timeButtons[i]->setStyleSheet(m_times[i] ? QString() : QStringLiteral("QPushButton { color: grey; }"));
    }
}

QStringList ShiftReportEditorPage::weatherInfoLines(const std::optional<WeatherInfo>& weather,
                                                    const std::optional<LightInfo>& light,
                                                    const std::optional<VisibilityInfo>& visibility)
{
    const VeylLocalizations& t = veylTexts();
    QStringList lines;
    if (!weather && !light && !visibility)
        return lines;
    lines << QStringLiteral("Automatisch gefetchte Daten");
    if (weather) {
        lines << QStringLiteral("Wetter (") + weather->provider + QStringLiteral("):");
        if (!weather->observedAt)
            lines << t.shiftWeatherLegacy();
        else
            lines << t.shiftWeatherReference(dayTime(weather->observedAt),
                                             decimalOrEmpty(weather->latitude) + QStringLiteral(", ")
                                                 + decimalOrEmpty(weather->longitude));
        lines << t.shiftWeatherModel();
        lines << QStringLiteral("  Temperatur: ") + oneDecimal(weather->tempC) + QStringLiteral(" °C (gefuehlt ")
                     + oneDecimal(weather->feelsLikeC) + QStringLiteral(" °C)");
        lines << QStringLiteral("  Niederschlag: ") + oneDecimal(weather->precipitationMm) + QStringLiteral(" mm");
        lines << QStringLiteral("  Wind: ") + oneDecimal(weather->windKmh) + QStringLiteral(" km/h aus ")
                     + textOr(weather->windDir);
        lines << QStringLiteral("  Luftdruck: ") + whole(weather->pressureHpa) + QStringLiteral(" hPa  Feuchte: ")
                     + whole(weather->humidityPct) + QStringLiteral("%");
        lines << QStringLiteral("  ") + weather->summary.value_or(QString()) + QStringLiteral(" (WMO ")
                     + whole(weather->code) + u')';
    }
    if (light) {
        lines << QStringLiteral("Licht: Sonnenaufgang ") + dayTime(light->sunrise) + QStringLiteral(", Untergang ")
                     + dayTime(light->sunset);
        lines << QStringLiteral("  Phase bei Schichtstart: ") + textOr(light->phaseAtStart) + QStringLiteral(" | Mond: ")
                     + textOr(light->moonPhase);
    }
    if (visibility) {
        QString line = QStringLiteral("Sicht: ") + textOr(visibility->qualitative);
        if (visibility->rangeMeters)
            line += QStringLiteral(" (") + QString::number(*visibility->rangeMeters) + QStringLiteral(" m)");
        lines << line;
    }
    return lines;
}

void ShiftReportEditorPage::refreshWeatherInfo()
{
    const QStringList lines = weatherInfoLines(m_weatherInfoValue, m_lightInfoValue, m_visibilityInfoValue);
    QFont font = m_weatherInfo->font();
    font.setItalic(lines.isEmpty());
    m_weatherInfo->setFont(font);
    m_weatherInfo->setText(lines.isEmpty() ? veylTexts().shiftWeatherEmpty() : lines.join(u'\n'));
}

void ShiftReportEditorPage::melden(const QString& text, bool warnung)
{
    VeylSnackBarMessage message{text, {}, {}, std::chrono::milliseconds(4000)};
    if (warnung)
        message.background = QColor(QStringLiteral("#FF9800"));
    VeylSnackBarHost::of(this)->show(message);
    Q_EMIT gemeldet(text);
}

void ShiftReportEditorPage::openHandover()
{
    if (!(m_current.userId.isEmpty() || m_current.userId == m_daten->nutzerId()))
        return;
    auto service = std::make_shared<ShiftHandoverService>();
    QPointer<ShiftReportEditorPage> self(this);
    auto saveDraft = [self, service](HandoverDraft draft) -> QCoro::Task<ShiftReport> {
        if (!self)
            throw StateError(QStringLiteral("Editor geschlossen"));
        return self->saveHandover(service, std::move(draft));
    };
    m_umgebung.zeigen(new ShiftHandoverPage(handoverReport(), saveDraft, service));
}

ShiftReport ShiftReportEditorPage::handoverReport() const
{
    ShiftReport report = buildReport();
    if (report.userId.isEmpty())
        report.userId = m_daten->nutzerId();
    if (report.tenantId.isEmpty())
        report.tenantId = m_daten->mandantId();
    return report;
}

QCoro::Task<ShiftReport> ShiftReportEditorPage::saveHandover(std::shared_ptr<ShiftHandoverService> service,
                                                            HandoverDraft draft)
{
    QPointer<ShiftReportEditorPage> self(this);
    const ShiftReport saved = co_await service->saveDraft(handoverReport(), std::move(draft));
    // The editor takes the saved report back, with its id and the draft.
    if (self) {
        m_current = saved;
        refresh();
    }
    co_return saved;
}

void ShiftReportEditorPage::schliessen()
{
    if (VeylNavigator* navigator = VeylNavigator::of(this))
        navigator->remove(VeylNavigator::routeOf(this));
}

QCoro::Task<void> ShiftReportEditorPage::pickDate()
{
    if (isLocked())
        co_return;
    QPointer<ShiftReportEditorPage> self(this);
    const std::optional<QDate> picked = co_await m_umgebung.datumWaehlen(this, m_selectedDate);
    if (!self || !picked)
        co_return;
    m_selectedDate = *picked;
    refreshTimes();
}

QCoro::Task<void> ShiftReportEditorPage::pickTime(int which)
{
    if (isLocked() || which < 0 || which > 3)
        co_return;
    QPointer<ShiftReportEditorPage> self(this);
    const QTime initial = m_times[which] ? QTime(m_times[which]->toLocal().hour(), m_times[which]->toLocal().minute())
                                         : m_umgebung.uhrzeit();
    const std::optional<QTime> picked = co_await m_umgebung.zeitWaehlen(this, initial);
    if (!self || !picked)
        co_return;
    m_times[which] = DateTime::local(m_selectedDate.year(), m_selectedDate.month(), m_selectedDate.day(), picked->hour(),
                                     picked->minute());
    refreshTimes();
}

QCoro::Task<void> ShiftReportEditorPage::save(bool popAfter)
{
    if (m_saving || m_fetching || isLocked() || !validate())
        co_return;
    QPointer<ShiftReportEditorPage> self(this);
    m_saving = true;
    refresh();
    std::optional<QString> id;
    QString failure;
    const ShiftReport built = buildReport();
    try {
        id = co_await m_daten->speichereBericht(built);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!self)
        co_return;
    m_saving = false;
    refresh();
    if (!id) {
        melden(QStringLiteral("Speichern fehlgeschlagen: ") + failure);
        co_return;
    }
    // Photos and memos taken out of the lists leave the file store now.
    detach(entferneAbgelegte(*id, built.imageUrls + built.attachmentUrls), this, QStringLiteral("Anhaenge"));
    if (popAfter) {
        Q_EMIT gespeichert(*id);
        schliessen();
    } else {
        melden(QStringLiteral("Gespeichert."));
    }
}

QCoro::Task<void> ShiftReportEditorPage::submit()
{
    if (isLocked())
        co_return;
    QPointer<ShiftReportEditorPage> self(this);
    ShiftReport report = buildReport();
    report.status = ShiftReportStatus::submitted;
    std::optional<ShiftReport> reloaded;
    try {
        const QString id = co_await m_daten->speichereBericht(report);
        co_await m_daten->reicheEin(id);
        reloaded = co_await m_daten->ladeBericht(id);
    } catch (...) {
        const QString failure = errorText(std::current_exception());
        if (self)
            melden(QStringLiteral("Einreichen fehlgeschlagen: ") + failure);
        co_return;
    }
    if (!self)
        co_return;
    if (reloaded)
        m_current = *reloaded;
    refresh();
    melden(QStringLiteral("Bericht eingereicht."));
}

QCoro::Task<void> ShiftReportEditorPage::generatePdf()
{
    QPointer<ShiftReportEditorPage> self(this);
    const ShiftReport report = buildReport();
    const std::shared_ptr<SchichtDaten> daten = m_daten;
    const ShiftReportPdfService service([daten](SchichtReferenz kind, QString id) {
        return daten->ladeReferenz(kind, std::move(id));
    });
    try {
        const QByteArray bytes = co_await service.buildTagesrapport(report);
        co_await compat::ZettelAusgabe::ausgeben(bytes, QStringLiteral("Tagesrapport_") + report.date.toLocal().dayKey());
    } catch (...) {
        const QString failure = errorText(std::current_exception());
        if (self)
            melden(QStringLiteral("PDF-Export fehlgeschlagen: ") + failure);
    }
}

QCoro::Task<void> ShiftReportEditorPage::requestReopen()
{
    QPointer<ShiftReportEditorPage> self(this);
    const std::optional<QString> reason = co_await m_umgebung.grundFragen(this);
    if (!self || !reason || reason->trimmed().isEmpty())
        co_return;
    std::optional<ShiftReport> reloaded;
    try {
        co_await m_daten->oeffneWieder(m_current.id, reason->trimmed());
        reloaded = co_await m_daten->ladeBericht(m_current.id);
    } catch (...) {
        const QString failure = errorText(std::current_exception());
        if (self)
            melden(QStringLiteral("Reopen fehlgeschlagen: ") + failure);
        co_return;
    }
    if (!self)
        co_return;
    if (reloaded)
        m_current = *reloaded;
    refresh();
    melden(QStringLiteral("Reopen angefordert."));
}

QCoro::Task<void> ShiftReportEditorPage::importFromDienstplan()
{
    if (isLocked() || !m_import->isEnabled())
        co_return;
    QPointer<ShiftReportEditorPage> self(this);
    const DateTime day = DateTime::local(m_selectedDate.year(), m_selectedDate.month(), m_selectedDate.day());
    try {
        co_await m_daten->speichereBericht(buildReport());
        const MergeResult result = co_await m_daten->ausDienstplan(day);
        if (!self)
            co_return;
        switch (result) {
        case MergeResult::success: {
            const std::optional<ShiftReport> reloaded =
                co_await m_daten->ladeBericht(ShiftReport::deterministicId(m_daten->nutzerId(), day));
            if (!self || !reloaded)
                co_return;
            m_current = *reloaded;
            syncControllers(m_current);
            refresh();
            melden(QStringLiteral("Aus Dienstplan übernommen."));
            break;
        }
        case MergeResult::noDailyEntry:
            melden(QStringLiteral("Kein Dienstplan-Eintrag für dieses Datum gefunden."), true);
            break;
        case MergeResult::alreadySigned:
            melden(QStringLiteral("Bericht ist bereits signiert und kann nicht geändert werden."));
            break;
        case MergeResult::error:
            melden(QStringLiteral("Fehler beim Import aus dem Dienstplan."));
            break;
        }
    } catch (...) {
        const QString failure = errorText(std::current_exception());
        if (self)
            melden(QStringLiteral("Dienstplan-Merge fehlgeschlagen: ") + failure);
    }
}

QCoro::Task<void> ShiftReportEditorPage::fetchWeather()
{
    if (m_fetching || m_saving || isLocked() || !validate())
        co_return;
    QPointer<ShiftReportEditorPage> self(this);
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    m_fetching = true;
    refresh();
    std::optional<ShiftReport> fetched;
    QString failure;
    try {
        fetched = co_await m_daten->fetchWeather(buildReport());
    } catch (const ShiftWeatherException& e) {
        failure = shiftWeatherMessage(e.failure());
    } catch (...) {
        failure = veylTexts().shiftWeatherSaveFailed();
    }
    if (!self)
        co_return;
    m_fetching = false;
    if (fetched) {
        m_current = *fetched;
        syncControllers(m_current);
        refresh();
        melden(veylTexts().shiftWeatherSaved());
    } else {
        refresh();
        melden(failure);
    }
}

} // namespace veyl::legacy::shift_reports
