#include "gespeicherte_meldezettel_page.h"

#include "async/veyl_detach.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <QCoroSignal>

#include <chrono>
#include <exception>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString mzFehlerText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

QIcon mzSuchSymbol()
{
    VeylIconView view(QStringLiteral("search"), 20);
    view.resize(view.sizeHint());
    return QIcon(view.grab());
}

QString mzTitelVon(const MeldezettelModel& record)
{
    return QStringLiteral("Zug: ") + record.zugnummer;
}

QString mzUntertitelVon(const MeldezettelModel& record)
{
    return QStringLiteral("Von: ") + record.betriebsstelle + QStringLiteral(" am ") + record.datum
           + QStringLiteral("\nGespeichert: ")
           + record.erstelltAm.toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// One card; a click anywhere but on the delete icon taps it.
class MzKarte : public QFrame {
public:
    MzKarte(const MeldezettelModel& record, std::function<void()> tippen, std::function<void()> loeschen,
          QWidget* parent)
        : QFrame(parent), m_tippen(std::move(tippen))
    {
        setObjectName(QStringLiteral("meldezettelKarte"));
        setFrameShape(QFrame::StyledPanel);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("#meldezettelKarte { border: 1px solid palette(mid); border-radius: 8px; }"));
        auto* layout = new QHBoxLayout(this);
        auto* texte = new QVBoxLayout;
        auto* titel = new QLabel(mzTitelVon(record), this);
        QFont font = titel->font();
        font.setBold(true);
        titel->setFont(font);
        texte->addWidget(titel);
        texte->addWidget(new QLabel(mzUntertitelVon(record), this));
        layout->addLayout(texte, 1);
        auto* loeschenKnopf = new VeylIconButton(QStringLiteral("delete_outline"), QStringLiteral("Löschen"), this);
        loeschenKnopf->setObjectName(QStringLiteral("loeschen"));
        connect(loeschenKnopf, &QAbstractButton::clicked, this, std::move(loeschen));
        layout->addWidget(loeschenKnopf);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_tippen();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_tippen;
};

QWidget* mzDialogEltern(const QPointer<QWidget>& context)
{
    return context ? context->window() : nullptr;
}

QCoro::Task<void> mzBisGeschlossen(QPointer<QDialog> dialog)
{
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished, std::chrono::milliseconds{-1});
}

} // namespace

QList<MeldezettelModel> meldezettelTreffer(const QList<MeldezettelModel>& records, const QString& filter)
{
    if (filter.isEmpty())
        return records;
    QList<MeldezettelModel> result;
    for (const MeldezettelModel& record : records)
        if (record.zugnummer.toLower().contains(filter) || record.betriebsstelle.toLower().contains(filter))
            result.append(record);
    return result;
}

GespeicherteMeldezettelPage::GespeicherteMeldezettelPage(std::optional<QString> userId, bool returnIdOnly,
                                                         std::shared_ptr<const FirestoreService> service,
                                                         QWidget* parent)
    : QDialog(parent)
    , m_userId(std::move(userId))
    , m_returnIdOnly(returnIdOnly)
    , m_service(std::move(service))
    , m_filter(new QLineEdit(this))
    , m_unlesbarLabel(new QLabel(this))
    , m_stapel(new QStackedWidget(this))
    , m_text(new QLabel(this))
    , m_karten(new QWidget(this))
    , m_kartenLayout(new QVBoxLayout(m_karten))
{
    setWindowTitle(QStringLiteral("Gespeicherte Datensätze"));
    setModal(true);
    resize(560, 640);
    auto* layout = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Gespeicherte Datensätze"), this);
    QFont font = titel->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    titel->setFont(font);
    layout->addWidget(titel);

    m_filter->setPlaceholderText(QStringLiteral("Filtern nach Zugnummer oder Betriebsstelle..."));
    m_filter->addAction(mzSuchSymbol(), QLineEdit::LeadingPosition);
    layout->addWidget(m_filter);
    m_unlesbarLabel->setWordWrap(true);
    m_unlesbarLabel->setStyleSheet(QStringLiteral("color: #b26a00;"));
    m_unlesbarLabel->hide();
    layout->addWidget(m_unlesbarLabel);

    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_kartenLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_karten);
    m_stapel->addWidget(m_text);
    m_stapel->addWidget(scroll);
    auto* warten = VeylCircularProgress::waitingPane(this);
    m_stapel->addWidget(warten);
    layout->addWidget(m_stapel, 1);

    qDebug().noquote() << QStringLiteral("Liste wird für User ID initialisiert: ") + m_userId.value_or(QStringLiteral("null"));
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filterText = text.toLower();
        neuAufbauen();
    });
    connect(this, &GespeicherteMeldezettelPage::geloeschtFehlgeschlagen, this, [this](const QString& meldung) {
        if (VeylSnackBarHost* host = VeylSnackBarHost::of(this))
            host->show(VeylSnackBarMessage{meldung, {}, {}, std::chrono::milliseconds(4000), QColor(0xc6, 0x28, 0x28)});
    });
    abonnieren();
    neuAufbauen();
}

GespeicherteMeldezettelPage::~GespeicherteMeldezettelPage()
{
    m_abo.cancel();
}

void GespeicherteMeldezettelPage::abonnieren()
{
    m_abo.cancel();
    if (!m_userId && !m_service->currentUserId()) {
        m_laedt = false;
        m_fehler = QStringLiteral("Keine Benutzer-ID gefunden.");
        return;
    }
    QPointer<GespeicherteMeldezettelPage> self(this);
    m_abo = m_service->getMeldezettelForUser().listen(
        [self](const GespeicherteMeldezettel& geliefert) {
            if (!self)
                return;
            self->m_records = geliefert.records;
            self->m_unlesbar = geliefert.unlesbar;
            self->m_laedt = false;
            self->m_fehler.reset();
            self->neuAufbauen();
        },
        [self](std::exception_ptr error) {
            if (!self)
                return;
            self->m_fehler = mzFehlerText(error);
            self->m_laedt = false;
            self->neuAufbauen();
        });
}

QString GespeicherteMeldezettelPage::hinweis() const
{
    if (m_laedt)
        return {}; // a spinner
    if (m_fehler)
        return *m_fehler == QStringLiteral("Keine Benutzer-ID gefunden.") ? *m_fehler
                                                                           : QStringLiteral("Fehler: ") + *m_fehler;
    if (m_records.isEmpty())
        return QStringLiteral("Keine gespeicherten Datensätze gefunden.");
    if (m_sichtbar.isEmpty())
        return QStringLiteral("Keine Treffer für die Suche.");
    return {};
}

QString GespeicherteMeldezettelPage::unlesbarHinweis() const
{
    if (m_unlesbar == 0)
        return {};
    return m_unlesbar == 1 ? QStringLiteral("1 gespeicherter Datensatz ist nicht lesbar und wird nicht angezeigt.")
                           : QStringLiteral("%1 gespeicherte Datensätze sind nicht lesbar und werden nicht angezeigt.")
                                 .arg(m_unlesbar);
}

QStringList GespeicherteMeldezettelPage::kartenTexte() const
{
    QStringList texte;
    for (const MeldezettelModel& record : m_sichtbar)
        texte.append(mzTitelVon(record) + u'|' + mzUntertitelVon(record));
    return texte;
}

void GespeicherteMeldezettelPage::neuAufbauen()
{
    m_sichtbar = (m_laedt || m_fehler) ? QList<MeldezettelModel>{} : meldezettelTreffer(m_records, m_filterText);
    m_unlesbarLabel->setText(unlesbarHinweis());
    m_unlesbarLabel->setVisible(m_unlesbar > 0);
    while (QLayoutItem* item = m_kartenLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A card may be the sender of the click that led here.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (m_laedt) {
        m_stapel->setCurrentIndex(2);
        return;
    }
    const QString text = hinweis();
    if (!text.isEmpty()) {
        m_text->setText(text);
        m_stapel->setCurrentWidget(m_text);
        return;
    }
    for (int i = 0; i < m_sichtbar.size(); ++i)
        m_kartenLayout->addWidget(new MzKarte(m_sichtbar.at(i), [this, i] { tippe(i); }, [this, i] { loesche(i); },
                                            m_karten));
    m_kartenLayout->addStretch();
    m_stapel->setCurrentIndex(1);
}

void GespeicherteMeldezettelPage::tippe(int index)
{
    if (index < 0 || index >= m_sichtbar.size())
        return;
    const MeldezettelModel& record = m_sichtbar.at(index);
    if (m_returnIdOnly)
        m_gewaehlteId = record.id.value_or(QString());
    else
        m_gewaehlterDatensatz = record;
    accept();
}

void GespeicherteMeldezettelPage::loesche(int index)
{
    if (index < 0 || index >= m_sichtbar.size())
        return;
    const QString id = m_sichtbar.at(index).id.value_or(QString());
    detach(loeschen(QPointer<GespeicherteMeldezettelPage>(this), m_service, id), this,
           QStringLiteral("Meldezettel löschen"));
}

QCoro::Task<void> GespeicherteMeldezettelPage::loeschen(QPointer<GespeicherteMeldezettelPage> self,
                                                        std::shared_ptr<const FirestoreService> service, QString id)
{
    QString fehler;
    try {
        co_await service->deleteMeldezettel(id);
        co_return;
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
    }
    qDebug().noquote() << QStringLiteral("Meldezettel %1 nicht gelöscht: %2").arg(id, fehler);
    if (self)
        Q_EMIT self->geloeschtFehlgeschlagen(QStringLiteral("Löschen fehlgeschlagen: ") + fehler);
}

QCoro::Task<std::optional<MeldezettelModel>> waehleGespeichertenMeldezettel(
    QPointer<QWidget> context, std::optional<QString> userId, std::shared_ptr<const FirestoreService> service)
{
    QPointer<GespeicherteMeldezettelPage> page =
        new GespeicherteMeldezettelPage(std::move(userId), false, std::move(service), mzDialogEltern(context));
    co_await mzBisGeschlossen(QPointer<QDialog>(page.data()));
    if (!page)
        co_return std::nullopt;
    const std::optional<MeldezettelModel> result = page->gewaehlterDatensatz();
    page->deleteLater();
    co_return result;
}

QCoro::Task<std::optional<QString>> waehleGespeicherteMeldezettelId(QPointer<QWidget> context,
                                                                   std::shared_ptr<const FirestoreService> service)
{
    QPointer<GespeicherteMeldezettelPage> page =
        new GespeicherteMeldezettelPage(std::nullopt, true, std::move(service), mzDialogEltern(context));
    co_await mzBisGeschlossen(QPointer<QDialog>(page.data()));
    if (!page)
        co_return std::nullopt;
    const std::optional<QString> result = page->gewaehlteId();
    page->deleteLater();
    co_return result;
}

} // namespace veyl::legacy::wagon_list_pro
