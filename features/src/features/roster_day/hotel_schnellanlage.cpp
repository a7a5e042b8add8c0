#include "features/roster_day/hotel_schnellanlage.h"

#include "directory/email_address.h"
#include "errors/failure_text.h"
#include "hotel/hotel_data.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_field_hint.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "veyl_localizations.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace veyl::roster_day {

std::optional<QString> hotelNameFehler(const QString& name)
{
    if (name.trimmed().isEmpty())
        return veylTexts().fieldRequired();
    return std::nullopt;
}

std::optional<QString> hotelEmailFehler(const QString& email)
{
    const QString normalised = directory::EmailAddress::normalize(email);
    if (!normalised.isEmpty() && !directory::EmailAddress::isValid(normalised))
        return veylTexts().hotelEmailInvalid();
    return std::nullopt;
}

namespace {

QLineEdit* schnellFeld(QWidget* parent, const QString& label, const char* icon)
{
    auto* edit = new QLineEdit(parent);
    edit->setPlaceholderText(label);
    edit->setAccessibleName(label);
    edit->addAction(VeylIcons::icon(QString::fromLatin1(icon), QColor(Qt::gray), 20), QLineEdit::LeadingPosition);
    return edit;
}

QLabel* schnellFehlerLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #D32F2F; font-size: 11px;"));
    label->hide();
    return label;
}

void schnellZeigeFehler(QLabel* label, const std::optional<QString>& text)
{
    label->setText(text.value_or(QString()));
    label->setVisible(text.has_value());
}

// Capitalises the first letter of each word as it is typed.
void schnellWoerterGross(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        QString out = text;
        for (qsizetype i = 0; i < out.size(); ++i)
            if (out[i].isLetter() && (i == 0 || out[i - 1].isSpace()))
                out[i] = out[i].toUpper();
        if (out != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(out);
            edit->setCursorPosition(cursor);
        }
    });
}

} // namespace

HotelSchnellanlage::HotelSchnellanlage(const QString& startName, legacy::roster::DienstplanDaten daten,
                                       QWidget* parent)
    : QDialog(parent), m_daten(std::move(daten)), m_ergebnis(std::make_unique<std::optional<hotel::HotelData>>())
{
    const VeylLocalizations& t = veylTexts();
    setWindowTitle(t.hotelQuickAddTitle());
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(VeylStyle::label(t.hotelQuickAddTitle(), "titleLarge", this));

    m_name = schnellFeld(this, t.hotelFormName(), "hotel");
    m_name->setText(startName);
    schnellWoerterGross(m_name);
    m_telefon = schnellFeld(this, t.hotelFormPhone(), "phone");
    m_telefon->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_ort = schnellFeld(this, t.hotelFormLocation(), "map");
    schnellWoerterGross(m_ort);
    m_email = schnellFeld(this, t.hotelFormEmail(), "email");
    m_email->setObjectName(QStringLiteral("hotelSchnellanlage.email"));
    m_email->setPlaceholderText(t.hotelFormEmail() + QStringLiteral(" – ") + t.hotelFormEmailExample());
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_notizen = new QPlainTextEdit(this);
    m_notizen->setPlaceholderText(t.hotelFormNotes());
    m_notizen->setAccessibleName(t.hotelFormNotes());
    // Two lines inside the theme's padding.
    m_notizen->setFixedHeight(m_notizen->fontMetrics().lineSpacing() * 2 + 44);
    m_nameFehler = schnellFehlerLabel(this);
    m_emailFehler = schnellFehlerLabel(this);

    auto mitFehler = [this](QWidget* field, QLabel* error) {
        auto* box = new QWidget(this);
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        lines->addWidget(field);
        lines->addWidget(error);
        return box;
    };
    column->addWidget(VeylFieldHintWrap::withFieldHint(mitFehler(m_name, m_nameFehler), t.hintHotelName(), this));
    column->addWidget(VeylFieldHintWrap::withFieldHint(m_telefon, t.hintHotelPhone(), this));
    column->addWidget(VeylFieldHintWrap::withFieldHint(m_ort, t.hintHotelLocation(), this));
    column->addWidget(VeylFieldHintWrap::withFieldHint(mitFehler(m_email, m_emailFehler), t.hintHotelEmail(), this));
    column->addWidget(VeylFieldHintWrap::withFieldHint(m_notizen, t.hintHotelNotes(), this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_abbrechen = new QPushButton(t.commonCancel(), this);
    m_anlegen = new QPushButton(t.hotelQuickAddCreate(), this);
    m_anlegen->setObjectName(QStringLiteral("hotelSchnellanlage.anlegen"));
    m_anlegen->setDefault(true);
    m_anlegen->setMinimumWidth(m_anlegen->sizeHint().width());
    m_spinner = new VeylCircularProgress(18, 2, m_anlegen);
    auto* inButton = new QHBoxLayout(m_anlegen);
    inButton->setContentsMargins(0, 0, 0, 0);
    inButton->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_spinner->hide();
    buttons->addWidget(m_abbrechen);
    buttons->addWidget(m_anlegen);
    column->addLayout(buttons);
    connect(m_abbrechen, &QPushButton::clicked, this, &HotelSchnellanlage::reject);
    connect(m_anlegen, &QPushButton::clicked, this, &HotelSchnellanlage::anlegen);
    resize(440, sizeHint().height());
    m_name->setFocus();
}

HotelSchnellanlage::~HotelSchnellanlage() = default;

void HotelSchnellanlage::reject()
{
    if (m_speichert)
        return;
    QDialog::reject();
}

bool HotelSchnellanlage::pruefen()
{
    const std::optional<QString> name = hotelNameFehler(m_name->text());
    const std::optional<QString> email = hotelEmailFehler(m_email->text());
    schnellZeigeFehler(m_nameFehler, name);
    schnellZeigeFehler(m_emailFehler, email);
    return !name && !email;
}

void HotelSchnellanlage::setSpeichert(bool value)
{
    m_speichert = value;
    m_abbrechen->setEnabled(!value);
    m_anlegen->setEnabled(!value);
    // A small circular progress mark in place of the text.
    m_anlegen->setText(value ? QString() : veylTexts().hotelQuickAddCreate());
    m_spinner->setVisible(value);
}

void HotelSchnellanlage::anlegen()
{
    if (m_speichert || !pruefen())
        return;
    setSpeichert(true);
    const QString email = directory::EmailAddress::normalize(m_email->text());
    detach(schreiben(m_name->text(), m_telefon->text(), m_ort->text(), m_notizen->toPlainText(),
                     email.isEmpty() ? std::nullopt : std::optional<QString>(email)),
           this, QStringLiteral("Hotel anlegen"));
}

// Coroutine rules: core/src/async/README.md.
QCoro::Task<void> HotelSchnellanlage::schreiben(QString name, QString telefon, QString ort, QString notizen,
                                                std::optional<QString> email)
{
    QPointer<HotelSchnellanlage> self(this);
    legacy::roster::DienstplanDaten daten = m_daten;
    std::exception_ptr failure;
    try {
        QCoro::Task<hotel::HotelData> writing = daten.hotelAnlegen(std::move(name), std::move(telefon),
                                                                   std::move(ort), std::move(notizen), std::move(email));
        hotel::HotelData hotel = co_await std::move(writing);
        if (!self)
            co_return;
        *m_ergebnis = std::move(hotel);
        m_speichert = false;
        accept();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    setSpeichert(false);
    VeylSnackBarHost* host = VeylSnackBarHost::of(this);
    host->dismiss();
    VeylSnackBarMessage snack;
    snack.text = QStringLiteral("Fehler beim Speichern: ") + veylFailureText(failure);
    snack.background = VeylContext::veylColors(this).danger.base;
    host->show(std::move(snack));
}

QCoro::Task<std::optional<hotel::HotelData>> zeigeHotelSchnellanlage(QWidget* context, QString startName)
{
    QPointer<HotelSchnellanlage> dialog =
        new HotelSchnellanlage(startName.trimmed(), legacy::roster::DienstplanDaten(), context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto ergebnis = std::make_shared<std::optional<hotel::HotelData>>();
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, ergebnis] {
        if (dialog)
            *ergebnis = dialog->ergebnis();
    });
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    co_return std::optional<hotel::HotelData>(*ergebnis);
}

} // namespace veyl::roster_day
