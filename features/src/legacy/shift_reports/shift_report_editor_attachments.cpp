// The editor's tabs "Anhänge" (photos and voice memos) and "Artefakte"
// (linked documents), with their defaults.
#include "shift_report_editor_page.h"

#include "schicht_listenwahl.h"
#include "shift_report_pdf_service.h"

#include "legacy/compat/ablage_anzeige.h"
#include "legacy/compat/bild_wahl.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/veyl_temp_folder.h"
#include "legacy/wagon_list_pro/gespeicherte_meldezettel_page.h"
#include "legacy/wagon_list_pro/meldezettel_speicher.h"
#include "legacy/wagon_list_pro/meldezettel_zugvorbereitung_page.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_stored_image.h"
#include "components/veyl_widgets.h"
#include "home/catalog/page_factories.h"
#include "home/frame/veyl_navigator.h"
#include "privacy/purpose_notice.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "async/veyl_detach.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "errors/failure_text.h"

#include <exception>

namespace veyl::legacy::shift_reports {

namespace {

const QString kKeinRecorder = QStringLiteral("Sprachnotizen gibt es auf diesem Geraet nicht.");
const QString kAufnahmeFehler = QStringLiteral("Aufnahme fehlgeschlagen: ");



void leeren(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Out of the tree at once; deleted later, as it may be the button being clicked.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        else if (QLayout* inner = item->layout())
            leeren(inner);
        delete item;
    }
}

QLabel* ueberschrift(const QString& text, QWidget* parent)
{
    QLabel* label = VeylStyle::label(text, "titleSmall", parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The stored photo as JPEG bytes: JPEG as picked, any other picture
// re-encoded at quality 70, so the bytes match the ".jpg" name and type.
QByteArray alsJpeg(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return bytes;
    QImage image;
    if (!image.loadFromData(bytes))
        throw VeylError(QStringLiteral("Die Datei ist kein Bild."));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 70))
        throw VeylError(QStringLiteral("Das Bild liess sich nicht als JPEG speichern."));
    return jpeg;
}

QByteArray lies(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VeylError(QStringLiteral("Datei nicht lesbar: ") + file.errorString());
    return file.readAll();
}

// The registered recorder of the application; none where nothing is registered.
std::unique_ptr<ShiftMemoRecorder> registrierterRecorder()
{
    const ShiftMemoRecorders* recorders = compat::LegacyDi::find<ShiftMemoRecorders>();
    if (!recorders || !recorders->neu)
        throw StateError(kKeinRecorder);
    return recorders->neu();
}

void zeigeSeite(QWidget* context, QWidget* page)
{
    if (VeylNavigator* navigator = VeylNavigator::of(context))
        navigator->push(page);
    else
        page->deleteLater();
}

} // namespace

void ShiftReportEditorPage::attachmentDefaults()
{
    if (!m_umgebung.recorder)
        m_umgebung.recorder = registrierterRecorder;
    if (!m_umgebung.memoFrist)
        m_umgebung.memoFrist = std::chrono::seconds(120);
    if (!m_umgebung.mikrofonHinweis)
        m_umgebung.mikrofonHinweis = [](QWidget* context) -> QCoro::Task<bool> {
            VeylPurposeNotice* notice = compat::LegacyDi::find<VeylPurposeNotice>();
            if (!notice)
                co_return false;
            co_return co_await notice->ensure(VeylPurpose::microphone, context);
        };
    if (!m_umgebung.aufnahmeOrdner)
        m_umgebung.aufnahmeOrdner = [] { return compat::getVeylTemporaryDirectory(); };
    if (!m_umgebung.wagenlisteWaehlen)
        m_umgebung.wagenlisteWaehlen = [](QWidget* context, QDate day) { return waehleGespeicherteListe(context, day); };
    if (!m_umgebung.meldezettelWaehlen)
        m_umgebung.meldezettelWaehlen = [](QWidget* context) {
            return wagon_list_pro::waehleGespeicherteMeldezettelId(context,
                                                                   std::make_shared<wagon_list_pro::FirestoreService>());
        };
    if (!m_umgebung.schadprotokollWaehlen)
        m_umgebung.schadprotokollWaehlen = [](QWidget* context, QDate day) { return waehleSchadprotokoll(context, day); };
    if (!m_umgebung.dokumentZeigen)
        m_umgebung.dokumentZeigen = [](QWidget* context, SchichtReferenz kind, QString id, VeylMap) {
            switch (kind) {
            case SchichtReferenz::wagenliste:
                zeigeSeite(context, VeylPageFactories::instance().build(
                                        {QStringLiteral("WagonListProPage"), {{QStringLiteral("id"), id}}}, nullptr));
                break;
            case SchichtReferenz::meldezettel: {
                wagon_list_pro::ZugvorbereitungEingaben eingaben;
                eingaben.meldezettelId = id;
                zeigeSeite(context, new wagon_list_pro::MeldezettelZugvorbereitungPage(eingaben));
                break;
            }
            case SchichtReferenz::schadprotokoll:
                zeigeSeite(context, VeylPageFactories::instance().build(
                                        {QStringLiteral("DamageProtocolScreen"), {{QStringLiteral("id"), id}}}, nullptr));
                break;
            case SchichtReferenz::bremszettel:
                break;
            }
        };
    if (!m_umgebung.dateiZeigen)
        m_umgebung.dateiZeigen = [](QWidget* context, std::optional<QByteArray> bytes, QString name) {
            return compat::ablageOeffnen(context, std::move(bytes), std::move(name));
        };
}

QWidget* ShiftReportEditorPage::attachmentsTab()
{
    auto* page = new QWidget;
    m_attachPage = page;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(ueberschrift(QStringLiteral("Multimedia-Anhänge"), page));
    auto* hint = VeylStyle::label(
        QStringLiteral("Fügen Sie Fotos von Schäden, Hemmschuhen oder Sprachmemos zum Bericht hinzu."), "bodyMedium", page);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* buttons = new QHBoxLayout;
    const char* names[] = {"Kamera", "Galerie", "Memo"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(names[i]), page);
        button->setObjectName(QStringLiteral("anhang%1").arg(i));
        button->setMinimumSize(96, 40);
        m_attachButtons[i] = button;
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    connect(m_attachButtons[0], &QPushButton::clicked, this,
            [this] { detach(pickImage(compat::BildQuelle::kamera), this, QStringLiteral("Kamera")); });
    connect(m_attachButtons[1], &QPushButton::clicked, this,
            [this] { detach(pickImage(compat::BildQuelle::galerie), this, QStringLiteral("Galerie")); });
    connect(m_attachButtons[2], &QPushButton::clicked, this,
            [this] { detach(recordVoiceMemo(), this, QStringLiteral("Memo")); });
    layout->addLayout(buttons);

    m_attachList = new QVBoxLayout;
    m_attachList->setSpacing(8);
    layout->addLayout(m_attachList);
    layout->addStretch(1);
    return page;
}

void ShiftReportEditorPage::refreshAttachments()
{
    if (!m_attachList)
        return;
    const bool locked = isLocked();
    const VeylColorScheme scheme = VeylContext::colors(this);
    const char* icons[] = {"photo_camera", "photo_library", "mic"};
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = m_attachButtons[i];
        const bool stop = i == 2 && m_recording;
        button->setText(stop ? QStringLiteral("Stopp") : QString::fromLatin1(i == 0 ? "Kamera" : i == 1 ? "Galerie" : "Memo"));
        const QColor colour = locked ? QColor(Qt::gray) : stop ? QColor(QStringLiteral("#D32F2F")) : scheme.primary;
        button->setIcon(VeylIcons::icon(stop ? QStringLiteral("stop") : QString::fromLatin1(icons[i]),
                                        stop ? QColor(Qt::white) : colour, 20));
        button->setStyleSheet(
            stop ? QStringLiteral("QPushButton { background: #D32F2F; color: white; border-radius: 20px; padding: 6px 14px; }")
                 : QStringLiteral("QPushButton { border: 1px solid %1; color: %1; border-radius: 20px; padding: 6px 14px; }")
                       .arg(colour.name()));
        button->setEnabled(!locked || stop);
    }

    leeren(m_attachList);
    QWidget* page = m_attachPage;
    if (m_imageUrls.isEmpty() && m_attachmentUrls.isEmpty()) {
        auto* none = VeylStyle::label(QStringLiteral("Noch keine Anhänge hinzugefügt."), "bodyMedium", page);
        none->setObjectName(QStringLiteral("keineAnhaenge"));
        m_attachList->addWidget(none);
        return;
    }
    if (!m_imageUrls.isEmpty()) {
        m_attachList->addWidget(ueberschrift(QStringLiteral("Bilder"), page));
        auto* grid = new QGridLayout;
        grid->setSpacing(8);
        for (int i = 0; i < m_imageUrls.size(); ++i) {
            const QString path = m_imageUrls[i];
            auto* tile = new QWidget(page);
            tile->setObjectName(QStringLiteral("bild%1").arg(i));
            tile->setFixedSize(160, 160);
            auto* image = new VeylStoredImage(
                [path] { return compat::ablageLaden(VeylFileArea::shiftReports, path); }, 160, 160, tile);
            image->setObjectName(path);
            auto* open = new QPushButton(tile);
            open->setFlat(true);
            open->setGeometry(0, 0, 160, 160);
            open->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
            open->setToolTip(compat::ablageName(path));
            connect(open, &QPushButton::clicked, this, [this, path] { detach(openImage(path), this, QStringLiteral("Bild")); });
            if (!locked) {
                auto* remove = new QToolButton(tile);
                remove->setObjectName(QStringLiteral("bildEntfernen"));
                remove->setIcon(VeylIcons::icon(QStringLiteral("close"), Qt::white, 16));
                remove->setToolTip(QStringLiteral("Entfernen"));
                remove->setStyleSheet(QStringLiteral("QToolButton { background: #D32F2F; border: none; border-radius: 12px; padding: 0; min-width: 24px; max-width: 24px; min-height: 24px; max-height: 24px; }"));
                remove->setFixedSize(24, 24);
                remove->move(tile->width() - remove->width() - 4, 4);
                connect(remove, &QToolButton::clicked, this, [this, i] { removeImage(i); });
            }
            grid->addWidget(tile, i / 3, i % 3);
        }
        grid->setColumnStretch(3, 1);
        m_attachList->addLayout(grid);
    }
    if (!m_attachmentUrls.isEmpty()) {
        m_attachList->addWidget(ueberschrift(QStringLiteral("Sonstige Anhänge"), page));
        for (int i = 0; i < m_attachmentUrls.size(); ++i) {
            auto* row = new QWidget(page);
            row->setObjectName(QStringLiteral("memo%1").arg(i));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            auto* icon = new QLabel(row);
            icon->setPixmap(VeylIcons::pixmap(QStringLiteral("mic"), scheme.primary, 20));
            line->addWidget(icon);
            line->addWidget(new QLabel(QStringLiteral("Sprachmemo %1").arg(i + 1), row), 1);
            if (!locked) {
                auto* remove = new QToolButton(row);
                remove->setObjectName(QStringLiteral("memoEntfernen"));
                remove->setIcon(VeylIcons::icon(QStringLiteral("delete"), scheme.error, 20));
                remove->setToolTip(QStringLiteral("Entfernen"));
                connect(remove, &QToolButton::clicked, this, [this, i] { removeMemo(i); });
                line->addWidget(remove);
            }
            m_attachList->addWidget(row);
        }
    }
}

void ShiftReportEditorPage::removeImage(int index)
{
    if (isLocked() || index < 0 || index >= m_imageUrls.size())
        return;
    m_imageUrls.removeAt(index);
    refreshAttachments();
}

void ShiftReportEditorPage::removeMemo(int index)
{
    if (isLocked() || index < 0 || index >= m_attachmentUrls.size())
        return;
    m_attachmentUrls.removeAt(index);
    refreshAttachments();
}

QCoro::Task<void> ShiftReportEditorPage::openImage(QString path)
{
    QPointer<ShiftReportEditorPage> self(this);
    std::optional<QByteArray> bytes = co_await compat::ablageLaden(VeylFileArea::shiftReports, path);
    if (!self)
        co_return;
    co_await m_umgebung.dateiZeigen(this, std::move(bytes), compat::ablageName(path));
}

QCoro::Task<void> ShiftReportEditorPage::pickImage(compat::BildQuelle source)
{
    if (isLocked() || m_saving || m_fetching)
        co_return;
    QPointer<ShiftReportEditorPage> self(this);
    const std::optional<compat::GewaehlteDatei> file =
        co_await compat::bildWaehlen(source, this, 2400, m_umgebung.bildPicker, 70);
    if (!self || !file)
        co_return;
    QByteArray bytes;
    try {
        bytes = alsJpeg(lies(file->path));
    } catch (...) {
        melden(QStringLiteral("Bild-Upload fehlgeschlagen: ") + veylFailureText(std::current_exception()));
        co_return;
    }
    co_await uploadAttachment(std::move(bytes), true);
}

QCoro::Task<void> ShiftReportEditorPage::recordVoiceMemo()
{
    QPointer<ShiftReportEditorPage> self(this);
    if (!m_recorder) {
        try {
            m_recorder = m_umgebung.recorder();
        } catch (...) {
            m_recorder.reset();
        }
        if (!m_recorder) {
            melden(kKeinRecorder);
            co_return;
        }
    }
    if (!m_recording) {
        if (isLocked() || m_saving || m_fetching)
            co_return;
        const QString path = QDir(m_umgebung.aufnahmeOrdner())
                                 .filePath(QStringLiteral("memo_%1.m4a").arg(QDateTime::currentMSecsSinceEpoch()));
        try {
            if (!co_await m_umgebung.mikrofonHinweis(this) || !self)
                co_return;
            if (!co_await m_recorder->hasPermission() || !self)
                co_return;
        } catch (...) {
            if (self)
                melden(kKeinRecorder);
            co_return;
        }
        try {
            co_await m_recorder->start(path);
        } catch (...) {
            if (self)
                melden(kAufnahmeFehler + veylFailureText(std::current_exception()));
            co_return;
        }
        if (!self)
            co_return;
        m_recording = true;
        const int generation = ++m_recordingGeneration;
        // A recording ends by itself after the limit.
        QTimer::singleShot(*m_umgebung.memoFrist, this, [this, generation] {
            if (m_recording && generation == m_recordingGeneration)
                detach(recordVoiceMemo(), this, QStringLiteral("Memo"));
        });
        refreshAttachments();
        co_return;
    }
    std::optional<QString> path;
    std::optional<QString> failure;
    try {
        path = co_await m_recorder->stop();
    } catch (...) {
        failure = veylFailureText(std::current_exception());
        compat::compatLog(QStringLiteral("Aufnahme nicht beendet: ") + *failure);
    }
    if (!self)
        co_return;
    m_recording = false;
    refreshAttachments();
    if (failure)
        melden(kAufnahmeFehler + *failure);
    if (!path)
        co_return;
    QByteArray bytes;
    try {
        bytes = lies(*path);
    } catch (...) {
        melden(QStringLiteral("Upload der Sprachmemo fehlgeschlagen: ") + veylFailureText(std::current_exception()));
        co_return;
    }
    if (co_await uploadAttachment(std::move(bytes), false))
        QFile::remove(*path); // the stored copy is the only one kept
}

QCoro::Task<bool> ShiftReportEditorPage::uploadAttachment(QByteArray bytes, bool photo)
{
    QPointer<ShiftReportEditorPage> self(this);
    m_saving = true;
    refresh();
    std::optional<QString> stored;
    QString failure;
    try {
        const QString id = co_await m_daten->speichereBericht(buildReport());
        if (!self)
            co_return false;
        if (m_current.id.isEmpty())
            m_current.id = id;
        if (photo)
            stored = co_await m_daten->ladeBildHoch(std::move(bytes), id);
        else
            stored = co_await m_daten->ladeAnhangHoch(std::move(bytes), id);
    } catch (...) {
        failure = veylFailureText(std::current_exception());
    }
    if (!self)
        co_return stored.has_value();
    m_saving = false;
    if (!stored) {
        refresh();
        melden((photo ? QStringLiteral("Bild-Upload fehlgeschlagen: ") : QStringLiteral("Upload der Sprachmemo fehlgeschlagen: "))
               + failure);
        co_return false;
    }
    (photo ? m_imageUrls : m_attachmentUrls).append(*stored);
    m_abgelegt.append(*stored);
    refresh();
    refreshAttachments();
    co_await save(false);
    co_return true;
}

QCoro::Task<void> ShiftReportEditorPage::entferneAbgelegte(QString reportId, QStringList saved)
{
    const QStringList known = m_abgelegt;
    m_abgelegt = saved;
    const std::shared_ptr<SchichtDaten> daten = m_daten;
    // The author deletes in his own report's folder, the office in any.
    for (const QString& path : known) {
        if (saved.contains(path))
            continue;
        try {
            co_await daten->entferneDatei(reportId, path);
        } catch (...) {
            compat::compatLog(QStringLiteral("Anhang nicht geloescht: ") + veylFailureText(std::current_exception()));
        }
    }
}

// --- Linked documents ------------------------------------------------------------

QString ShiftReportEditorPage::dokumentUntertitel(const VeylMap& snapshots, const QString& id)
{
    const VeylMap* snapshot = nullptr;
    for (const QString& key : {QStringLiteral("wl_") + id, QStringLiteral("mz_") + id, id}) {
        const VeylValue& value = snapshots.value(key);
        if (value.isMap()) {
            snapshot = &value.toMap();
            break;
        }
    }
    if (!snapshot)
        return {};
    QStringList facts;
    if (const std::optional<QString> train = snapshot->value(u"zugnummer").textForm())
        facts << QStringLiteral("Zug ") + *train;
    if (const std::optional<QString> wagons = snapshot->value(u"anzahlWagen").textForm())
        facts << *wagons + QStringLiteral(" Wagen");
    QStringList parts;
    if (!facts.isEmpty())
        parts << facts.join(QStringLiteral(" • "));
    if (const std::optional<DateTime> created = veyl::shift_reports::schichtZeit(snapshot->value(u"createdAt"))) {
        const DateTime t = created->toLocal();
        parts << zweistellig(t.day()) + u'.' + zweistellig(t.month()) + QStringLiteral(". ") + zweistellig(t.hour()) + u':' + zweistellig(t.minute());
    }
    return parts.join(QStringLiteral(" | "));
}

QWidget* ShiftReportEditorPage::artefactTab()
{
    auto* page = new QWidget;
    m_artefactPage = page;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    m_artefactList = new QVBoxLayout;
    m_artefactList->setSpacing(8);
    layout->addLayout(m_artefactList);
    layout->addStretch(1);
    return page;
}

void ShiftReportEditorPage::refreshArtefacts()
{
    if (!m_artefactList)
        return;
    leeren(m_artefactList);
    QWidget* page = m_artefactPage;
    const bool locked = isLocked();
    const bool ownReport = m_current.userId.isEmpty() || m_current.userId == m_daten->nutzerId();
    const VeylColorScheme scheme = VeylContext::colors(this);
    struct Art {
        const char* titel;
        const char* icon;
        const QStringList* ids;
        SchichtReferenz kind;
        std::function<void()> add;
    };
    const Art arten[] = {
        {"Wagenlisten", "list", &m_current.wagonListIds, SchichtReferenz::wagenliste,
         [this] { detach(selectWagonList(), this, QStringLiteral("Wagenliste")); }},
        {"Meldezettel", "description", &m_current.meldezettelIds, SchichtReferenz::meldezettel,
         [this] { detach(selectMeldezettel(), this, QStringLiteral("Meldezettel")); }},
        {"Schadprotokolle", "report_problem", &m_current.damageProtocolIds, SchichtReferenz::schadprotokoll,
         [this] { detach(selectDamageProtocol(), this, QStringLiteral("Schadprotokoll")); }},
        {"Bremszettel", "warning", &m_current.brakeSlipIds, SchichtReferenz::bremszettel, {}},
    };
    for (const Art& art : arten) {
        QFrame* box = VeylStyle::card(page);
        box->setObjectName(QString::fromLatin1(art.titel));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(12, 8, 12, 8);
        auto* head = new QHBoxLayout;
        auto* toggle = new QToolButton(box);
        toggle->setObjectName(QStringLiteral("aufklappen"));
        toggle->setCheckable(true);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setAutoRaise(true);
        toggle->setIcon(VeylIcons::icon(QString::fromLatin1(art.icon), scheme.primary, 20));
        toggle->setText(QString::fromLatin1(art.titel) + QStringLiteral(" (%1)").arg(art.ids->size()));
        head->addWidget(toggle, 1, Qt::AlignLeft);
        if (art.add && !locked) {
            auto* plus = new QToolButton(box);
            plus->setObjectName(QStringLiteral("verknuepfen"));
            plus->setIcon(VeylIcons::icon(QStringLiteral("add_circle"), QColor(QStringLiteral("#2E7D32")), 24));
            plus->setAutoRaise(true);
            plus->setToolTip(ownReport ? QStringLiteral("Verknüpfen") : QStringLiteral("Nur im eigenen Bericht"));
            plus->setEnabled(ownReport);
            connect(plus, &QToolButton::clicked, this, art.add);
            head->addWidget(plus);
        }
        column->addLayout(head);
        auto* body = new QWidget(box);
        body->setObjectName(QStringLiteral("eintraege"));
        auto* rows = new QVBoxLayout(body);
        rows->setContentsMargins(8, 0, 0, 0);
        if (art.ids->isEmpty())
            rows->addWidget(VeylStyle::label(QStringLiteral("Keine Einträge"), "bodySmall", body));
        for (const QString& id : *art.ids) {
            const QString subtitle = dokumentUntertitel(m_current.referenceSnapshots, id);
            auto* row = new QPushButton(body);
            row->setObjectName(QStringLiteral("dokument"));
            row->setFlat(true);
            row->setText(subtitle.isEmpty() ? id : id + u'\n' + subtitle);
            row->setIcon(VeylIcons::icon(QStringLiteral("chevron_right"), scheme.onSurfaceVariant, 18));
            row->setLayoutDirection(Qt::RightToLeft);
            row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; font-size: 11px; padding: 4px; }"));
            const SchichtReferenz kind = art.kind;
            connect(row, &QPushButton::clicked, this, [this, kind, id] { detach(oeffneDokument(kind, id), this, QStringLiteral("Dokument")); });
            rows->addWidget(row);
        }
        // Collapsed at first; a card stays open across rebuilds of the tab.
        const int kind = int(art.kind);
        toggle->setChecked(m_aufgeklappt.contains(kind));
        body->setVisible(toggle->isChecked());
        connect(toggle, &QToolButton::toggled, body, &QWidget::setVisible);
        connect(toggle, &QToolButton::toggled, this, [this, kind](bool open) {
            if (open)
                m_aufgeklappt.insert(kind);
            else
                m_aufgeklappt.remove(kind);
        });
        column->addWidget(body);
        m_artefactList->addWidget(box);
    }
    if (m_current.totalArtifactCount() == 0) {
        QFrame* box = VeylStyle::card(page);
        auto* column = new QVBoxLayout(box);
        auto* text = VeylStyle::label(
            QStringLiteral("Fuer diesen Tag sind noch keine Dokumente verknuepft. Verknuepfungen erfolgen automatisch, "
                           "wenn du Wagenlisten oder Meldezettel erstellst; der 60-Tage-Sync verknuepft rueckwirkend."),
            "bodyMedium", box);
        text->setObjectName(QStringLiteral("keineDokumente"));
        text->setWordWrap(true);
        QFont font = text->font();
        font.setItalic(true);
        text->setFont(font);
        column->addWidget(text);
        m_artefactList->addWidget(box);
    }
}

QCoro::Task<void> ShiftReportEditorPage::oeffneDokument(SchichtReferenz kind, QString id)
{
    const VeylLocalizations& t = veylTexts();
    if (kind == SchichtReferenz::bremszettel) {
        melden(t.shiftReportBrakeSlipNotOpenable());
        co_return;
    }
    QPointer<ShiftReportEditorPage> self(this);
    std::optional<VeylMap> data;
    try {
        data = co_await m_daten->ladeReferenz(kind, id);
    } catch (...) {
        data.reset();
    }
    if (!self)
        co_return;
    if (!data) {
        melden(t.shiftReportDocumentUnavailable());
        co_return;
    }
    m_umgebung.dokumentZeigen(this, kind, id, *data);
}

QCoro::Task<void> ShiftReportEditorPage::selectWagonList()
{
    QPointer<ShiftReportEditorPage> self(this);
    const std::optional<QString> id = co_await m_umgebung.wagenlisteWaehlen(this, m_selectedDate);
    if (self && id)
        co_await linkDoc(std::nullopt, std::nullopt, id);
}

QCoro::Task<void> ShiftReportEditorPage::selectMeldezettel()
{
    QPointer<ShiftReportEditorPage> self(this);
    const std::optional<QString> id = co_await m_umgebung.meldezettelWaehlen(this);
    if (self && id)
        co_await linkDoc(std::nullopt, id, std::nullopt);
}

QCoro::Task<void> ShiftReportEditorPage::selectDamageProtocol()
{
    QPointer<ShiftReportEditorPage> self(this);
    const std::optional<QString> id = co_await m_umgebung.schadprotokollWaehlen(this, m_selectedDate);
    if (self && id)
        co_await linkDoc(id, std::nullopt, std::nullopt);
}

QCoro::Task<void> ShiftReportEditorPage::linkDoc(std::optional<QString> damageProtocolId,
                                                 std::optional<QString> meldezettelId,
                                                 std::optional<QString> wagonListId)
{
    // Linking acts on the signed-in user's own report of the day.
    const bool ownReport = m_current.userId.isEmpty() || m_current.userId == m_daten->nutzerId();
    if (isLocked() || !ownReport)
        co_return;
    QPointer<ShiftReportEditorPage> self(this);
    const DateTime day = DateTime::local(m_selectedDate.year(), m_selectedDate.month(), m_selectedDate.day());
    std::optional<ShiftReport> reloaded;
    try {
        const QString id = co_await m_daten->verknuepfeMitTag(day, wagonListId, meldezettelId, damageProtocolId);
        if (!self)
            co_return;
        if (m_current.id.isEmpty())
            m_current.id = id;
        reloaded = co_await m_daten->ladeBericht(m_current.id);
    } catch (...) {
        const QString failure = veylFailureText(std::current_exception());
        if (self)
            melden(QStringLiteral("Verknüpfen fehlgeschlagen: ") + failure);
        co_return;
    }
    if (!self || !reloaded)
        co_return;
    m_current = *reloaded;
    syncControllers(m_current);
    refresh();
    melden(QStringLiteral("Dokument verknüpft."));
}

} // namespace veyl::legacy::shift_reports
