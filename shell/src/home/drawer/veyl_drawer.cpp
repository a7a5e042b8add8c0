#include "home/drawer/veyl_drawer.h"

#include "home/drawer/veyl_folder_editor.h"
#include "home/frame/veyl_shell_scope.h"
#include "home/layout/veyl_side_navigation.h"
#include "home/menu/veyl_menu.h"
#include "home/menu/veyl_menu_controller.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_overlays.h"
#include "components/veyl_search_field.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::home {

namespace {

constexpr int kDockedWidth = 304;
constexpr int kRowMinHeight = 56;
constexpr int kHeaderNarrowWidth = 360;
constexpr std::chrono::milliseconds kLongPress{500};

// Destinations outside every visible folder are drawn in the grey tone of the
// fallback folder.
VeylTone defaultTone()
{
    return {QColor::fromRgba(0xFF455A64), QColor::fromRgba(0xFF90A4AE)};
}

QColor toneColor(const VeylTone& tone, const QWidget* widget)
{
    return VeylContext::isDarkMode(widget) ? tone.dark : tone.light;
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// Retires a widget that may be in the middle of delivering the click that
// caused the rebuild: out of the tree now, deleted once control returns to
// the event loop.
void retire(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

QLabel* styledLabel(const QString& text, const VeylTextStyle& style, QWidget* parent = nullptr)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // Inside a button a label would take the button's text colour.
    label->setForegroundRole(QPalette::WindowText);
    VeylStyle::applyTextStyle(label, style);
    return label;
}

// The first character the user perceives (a grapheme), upper case; "?" for
// an empty name.
QString initialOf(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = finder.toNextBoundary();
    return trimmed.left(end > 0 ? end : 1).toUpper();
}

// A tinted rounded square with a glyph in the tone's colour.
class ToneIcon : public QWidget {
public:
    ToneIcon(QString icon, VeylTone tone, bool strong, QWidget* parent = nullptr)
        : QWidget(parent), m_icon(std::move(icon)), m_tone(std::move(tone)), m_strong(strong)
    {
        setFixedSize(40, 40);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor color = toneColor(m_tone, this);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(color, m_strong ? 0.18 : 0.08));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        VeylIcons::paint(p, QRectF(rect()), m_icon, color, 20);
    }

private:
    QString m_icon;
    VeylTone m_tone;
    bool m_strong;
};

// A full-width tappable row: hover and pressed marks, the selected mark, and
// an optional long press.
class RowButton : public QAbstractButton {
public:
    explicit RowButton(QWidget* parent = nullptr) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(kRowMinHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        m_longPress.setSingleShot(true);
        m_longPress.setInterval(kLongPress);
        QObject::connect(&m_longPress, &QTimer::timeout, this, [this] {
            m_longPressed = true;
            setDown(false);
            if (m_onLongPress)
                m_onLongPress();
        });
    }

    void setSelectedMark(bool selected)
    {
        m_selected = selected;
        update();
    }
    bool selectedMark() const { return m_selected; }
    void setOnLongPress(std::function<void()> onLongPress) { m_onLongPress = std::move(onLongPress); }
    bool hasLongPress() const { return bool(m_onLongPress); }

    QSize sizeHint() const override
    {
        QSize size = layout() ? layout()->sizeHint() : QSize(200, kRowMinHeight);
        size.setHeight(std::max(size.height(), kRowMinHeight));
        return size;
    }
    QSize minimumSizeHint() const override
    {
        QSize size = layout() ? layout()->minimumSize() : QSize(0, kRowMinHeight);
        size.setHeight(std::max(size.height(), kRowMinHeight));
        return size;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF pill = QRectF(rect()).adjusted(8, 2, -8, -2);
        const VeylColorScheme scheme = VeylContext::colors(this);
        p.setPen(Qt::NoPen);
        if (m_selected) {
            p.setBrush(scheme.secondaryContainer);
            p.drawRoundedRect(pill, 16, 16);
        }
        if (isEnabled() && (m_hover || isDown())) {
            p.setBrush(withAlpha(VeylContext::veylColors(this).text, isDown() ? 0.12 : 0.06));
            p.drawRoundedRect(pill, 16, 16);
        }
        if (hasFocus()) {
            p.setPen(QPen(scheme.primary, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(pill.adjusted(1, 1, -1, -1), 16, 16);
        }
    }
    void enterEvent(QEnterEvent* event) override
    {
        m_hover = true;
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        m_hover = false;
        m_longPress.stop();
        update();
        QAbstractButton::leaveEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_longPressed = false;
        if (m_onLongPress && event->button() == Qt::LeftButton)
            m_longPress.start();
        QAbstractButton::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_longPress.stop();
        if (m_longPressed) {
            // The long press already opened the sheet; the release is no tap.
            m_longPressed = false;
            setDown(false);
            event->accept();
            return;
        }
        QAbstractButton::mouseReleaseEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!m_onLongPress) {
            QAbstractButton::contextMenuEvent(event);
            return;
        }
        event->accept();
        m_onLongPress();
    }

private:
    bool m_selected = false;
    bool m_hover = false;
    bool m_longPressed = false;
    QTimer m_longPress;
    std::function<void()> m_onLongPress;
};

// A row of the lower block: glyph and text.
RowButton* actionRow(const QString& objectName, const QString& icon, const QString& text, QWidget* parent)
{
    auto* row = new RowButton(parent);
    row->setObjectName(objectName);
    row->setAccessibleName(text);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(24, 8, 24, 8);
    line->setSpacing(16);
    auto* glyph = new VeylIconView(icon, 24, row);
    line->addWidget(glyph);
    auto* label = styledLabel(text, VeylContext::textStyles(parent).labelLarge, row);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(label, 1);
    return row;
}

// The pill that switches smart mode: sparkle glyph and, when the header has
// room, the word "SMART"; teal with a light fill when on, outlined when off.
class SmartPill : public QAbstractButton {
public:
    SmartPill(bool on, QWidget* parent) : QAbstractButton(parent)
    {
        setCheckable(true);
        setChecked(on);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setShowsText(bool shows)
    {
        if (shows == m_showsText)
            return;
        m_showsText = shows;
        updateGeometry();
        update();
    }
    bool showsText() const { return m_showsText; }
    QSize sizeHint() const override
    {
        const int textWidth = m_showsText ? fontMetrics().horizontalAdvance(text()) + 8 : 0;
        return QSize(16 + 18 + textWidth + 16, 48);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = VeylContext::isDarkMode(this);
        const QColor teal = dark ? QColor::fromRgba(0xFF38B2AC) : QColor::fromRgba(0xFF0F766E);
        const QColor muted = VeylContext::veylColors(this).textMuted;
        const QColor fg = isChecked() ? teal : muted;
        const QRectF pill = QRectF(rect()).adjusted(1, 8, -1, -8);
        p.setPen(QPen(fg, 1));
        p.setBrush(isChecked() ? withAlpha(teal, 0.14) : QColor(Qt::transparent));
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        if (hasFocus())
            p.drawRoundedRect(pill.adjusted(-1, -1, 1, 1), pill.height() / 2 + 1, pill.height() / 2 + 1);
        VeylIcons::paint(p, QRectF(12, 0, 22, height()), QStringLiteral("auto_awesome"), fg, 18);
        if (m_showsText) {
            QFont f = font();
            f.setBold(true);
            p.setFont(f);
            p.setPen(fg);
            p.drawText(QRectF(38, 0, width() - 50, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        }
    }

private:
    bool m_showsText = true;
};

// The round start-page button.
class StartButton : public QAbstractButton {
public:
    explicit StartButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(64, 64);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VeylColorScheme scheme = VeylContext::colors(this);
        p.setPen(hasFocus() ? QPen(scheme.primary, 2) : Qt::NoPen);
        p.setBrush(isDown() ? scheme.primary.lighter(110) : scheme.primaryContainer);
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        VeylIcons::paint(p, QRectF(rect()), QStringLiteral("home"), scheme.onPrimaryContainer, 28);
    }
};

// The avatar: a circle with the initial and a small green status dot.
class Avatar : public QWidget {
public:
    Avatar(QString initial, QWidget* parent) : QWidget(parent), m_initial(std::move(initial))
    {
        setFixedSize(56, 56);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty("veylInitial", m_initial);
    }
    const QString& initial() const { return m_initial; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VeylColorScheme scheme = VeylContext::colors(this);
        p.setPen(Qt::NoPen);
        p.setBrush(scheme.primary);
        p.drawEllipse(QRectF(rect()));
        QFont f = VeylContext::textStyles(this).titleLarge.toFont();
        f.setBold(true);
        p.setFont(f);
        p.setPen(scheme.onPrimary);
        p.drawText(rect(), Qt::AlignCenter, m_initial);
        const QRectF dot(width() - 16, height() - 16, 14, 14);
        p.setBrush(VeylContext::colors(this).surface);
        p.drawEllipse(dot);
        p.setBrush(VeylContext::isDarkMode(this) ? QColor::fromRgba(0xFF4ADE80) : QColor::fromRgba(0xFF16A34A));
        p.drawEllipse(dot.adjusted(2, 2, -2, -2));
    }

private:
    QString m_initial;
};

// The header's background: a diagonal gradient from the primary container
// towards the raised surface.
class HeaderBackground : public QWidget {
public:
    explicit HeaderBackground(QWidget* parent) : QWidget(parent) {}
    std::function<void(int width)> onResize;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const VeylColorScheme scheme = VeylContext::colors(this);
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
        gradient.setColorAt(0, scheme.primaryContainer);
        gradient.setColorAt(1, VeylContext::theme(this)->components.drawerBackground);
        p.fillRect(rect(), gradient);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize(width());
    }
};

// The part of the profile that opens it: avatar, name and tenant.
class ProfileButton : public QAbstractButton {
public:
    explicit ProfileButton(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!hasFocus())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(VeylContext::colors(this).primary, 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }
};

// A heading of a section of the list.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = styledLabel(text, VeylContext::textStyles(parent).titleSmall.withColor(
                                        VeylContext::veylColors(parent).textMuted),
                              parent);
    label->setContentsMargins(24, 12, 24, 4);
    return label;
}

} // namespace

std::optional<bool> VeylDrawerFoldMemory::expanded(const QString& key) const
{
    const auto it = m_expanded.constFind(key);
    if (it == m_expanded.constEnd())
        return std::nullopt;
    return *it;
}

void VeylDrawerFoldMemory::setExpanded(const QString& key, bool expanded)
{
    m_expanded.insert(key, expanded);
}

QString veylViewModeName(const VeylLocalizations& texts, const QString& viewMode)
{
    if (viewMode == QLatin1String("user"))
        return texts.viewModeUser();
    if (viewMode == QLatin1String("owner"))
        return texts.roleOwner();
    if (viewMode == QLatin1String("admin"))
        return texts.roleAdmin();
    if (viewMode == QLatin1String("dispatcher"))
        return texts.roleDispatcher();
    if (viewMode == QLatin1String("teamLead"))
        return texts.roleTeamLead();
    if (viewMode == QLatin1String("accounting"))
        return texts.roleAccounting();
    if (viewMode == QLatin1String("powerUser"))
        return texts.rolePowerUser();
    if (viewMode == QLatin1String("kastelor"))
        return texts.roleKastelor();
    if (viewMode == QLatin1String("driver"))
        return texts.roleDriver();
    return viewMode;
}

struct VeylDrawer::Private {
    VeylDrawer* q = nullptr;
    QPointer<VeylMenuController> controller;
    VeylDrawerOptions options;
    QString query;
    bool showHidden = false;

    QVBoxLayout* column = nullptr;
    QWidget* top = nullptr;
    VeylSearchField* search = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* list = nullptr;
    bool rebuildPending = false;

    VeylDestinationLook look(const QString& id) const
    {
        return options.describe ? options.describe(q, id) : VeylDestinationLook{{}, id, {}, {}};
    }
    bool passes(const QString& id) const
    {
        const VeylDestinationLook l = look(id);
        return veylMenuMatches(query.trimmed().toLower(), l.label, l.searchTags);
    }
    VeylFolderSpec folderSpec(const QString& folderId) const
    {
        return options.folderSpec ? options.folderSpec(folderId) : VeylFolders::fallbackSpec(folderId);
    }

    void close()
    {
        if (options.docked)
            return;
        Q_EMIT q->closeRequested();
        if (options.onClose) {
            options.onClose();
            return;
        }
        for (QWidget* w = q->parentWidget(); w; w = w->parentWidget()) {
            if (auto* overlay = qobject_cast<VeylOverlay*>(w)) {
                overlay->done(0);
                return;
            }
        }
    }

    void select(const QString& id)
    {
        // Closing first: the selection may replace the page the drawer lies on.
        close();
        if (options.onSelect)
            options.onSelect(id);
    }

    void rebuild()
    {
        rebuildTop();
        rebuildList();
    }

    QWidget* buildHeader(QWidget* parent)
    {
        const VeylLocalizations& texts = veylTexts();
        auto* header = new HeaderBackground(parent);
        header->setObjectName(QStringLiteral("drawerHeader"));
        auto* box = new QVBoxLayout(header);
        box->setContentsMargins(16, 16, 16, 12);
        box->setSpacing(8);

        auto* firstLine = new QHBoxLayout;
        firstLine->setSpacing(8);
        auto* profile = new ProfileButton(header);
        profile->setObjectName(QStringLiteral("drawerProfile"));
        auto* profileLine = new QHBoxLayout(profile);
        profileLine->setContentsMargins(0, 0, 0, 0);
        profileLine->setSpacing(12);
        const QString name = options.displayName.value_or(QString()).trimmed();
        auto* avatar = new Avatar(initialOf(name), profile);
        avatar->setObjectName(QStringLiteral("drawerAvatar"));
        profileLine->addWidget(avatar);
        auto* names = new QVBoxLayout;
        names->setSpacing(2);
        const VeylTextTheme styles = VeylContext::textStyles(parent);
        auto* nameLabel =
            styledLabel(name.isEmpty() ? texts.signedIn() : name, styles.titleMedium.withWeight(700), profile);
        nameLabel->setObjectName(QStringLiteral("drawerName"));
        nameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        nameLabel->setMinimumWidth(40);
        names->addStretch(1);
        names->addWidget(nameLabel);
        if (options.tenantLabel && !options.tenantLabel->isEmpty()) {
            auto* tenant = styledLabel(*options.tenantLabel,
                                       styles.bodySmall.withColor(VeylContext::veylColors(parent).textMuted), profile);
            tenant->setObjectName(QStringLiteral("drawerTenant"));
            tenant->setAttribute(Qt::WA_TransparentForMouseEvents);
            names->addWidget(tenant);
        }
        names->addStretch(1);
        profileLine->addLayout(names, 1);
        profile->setAccessibleName(name.isEmpty() ? texts.signedIn() : name);
        QObject::connect(profile, &QAbstractButton::clicked, q, [this] {
            if (options.onProfile)
                options.onProfile();
        });
        firstLine->addWidget(profile, 1);

        auto* start = new StartButton(header);
        start->setObjectName(QStringLiteral("drawerHomeButton"));
        start->setToolTip(texts.drawerHome());
        start->setAccessibleName(texts.drawerHome());
        QObject::connect(start, &QAbstractButton::clicked, q, [this] {
            if (!controller)
                return;
            const QList<VeylMenuEntry>& entries = controller->entries();
            if (entries.isEmpty())
                return;
            // The specification's first destination, whatever the view mode
            // or the hidden list say.
            select(entries.first().id);
        });
        firstLine->addWidget(start, 0, Qt::AlignTop);
        box->addLayout(firstLine);

        const bool smart = controller && controller->menu().state().smartMode;
        auto* pill = new SmartPill(smart, header);
        pill->setObjectName(QStringLiteral("drawerSmartSwitch"));
        pill->setText(texts.drawerSmartPill());
        const QString pillHint = smart ? texts.drawerSmartModeOn() : texts.drawerSmartModeOff();
        pill->setToolTip(pillHint);
        pill->setAccessibleName(pillHint);
        pill->setShowsText(q->width() >= kHeaderNarrowWidth);
        QObject::connect(pill, &QAbstractButton::clicked, q, [this] {
            if (controller)
                controller->toggleSmartMode();
        });
        QPointer<SmartPill> pillGuard(pill);
        header->onResize = [pillGuard](int width) {
            if (pillGuard)
                pillGuard->setShowsText(width >= kHeaderNarrowWidth);
        };
        box->addWidget(pill, 0, Qt::AlignLeft);
        return header;
    }

    QWidget* buildRoleSwitcher(QWidget* parent)
    {
        const VeylLocalizations& texts = veylTexts();
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(16, 12, 16, 0);
        column->setSpacing(4);
        column->addWidget(VeylStyle::label(texts.viewMode(), "labelLarge", box));
        auto* combo = new QComboBox(box);
        combo->setObjectName(QStringLiteral("drawerViewMode"));
        combo->setAccessibleName(texts.viewMode());
        const QStringList modes = controller->availableViewModes();
        for (const QString& mode : modes)
            combo->addItem(veylViewModeName(texts, mode), mode);
        combo->setCurrentIndex(std::max<qsizetype>(0, modes.indexOf(controller->viewMode())));
        QObject::connect(combo, &QComboBox::activated, q, [this, combo](int index) {
            if (controller)
                controller->setViewMode(combo->itemData(index).toString());
        });
        column->addWidget(combo);
        auto* note = VeylStyle::label(texts.viewModeNote(), "bodySmall", box);
        VeylStyle::setTone(note, "muted");
        note->setWordWrap(true);
        note->setMaximumHeight(note->fontMetrics().lineSpacing() * 2 + 4);
        note->setObjectName(QStringLiteral("drawerViewModeNote"));
        column->addWidget(note);
        return box;
    }

    void rebuildTop()
    {
        auto* fresh = new QWidget(q);
        auto* box = new QVBoxLayout(fresh);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        box->addWidget(buildHeader(fresh));
        if (controller && controller->availableViewModes().size() > 1)
            box->addWidget(buildRoleSwitcher(fresh));
        if (top) {
            column->replaceWidget(top, fresh);
            retire(top);
        } else {
            column->insertWidget(0, fresh);
        }
        top = fresh;
    }

    QWidget* destinationRow(const QString& id, const VeylTone& tone, const VeylMenu& menu, QWidget* parent)
    {
        const VeylLocalizations& texts = veylTexts();
        const VeylDestinationLook l = look(id);
        const std::optional<VeylMenuEntry> entry = menu.entryFor(id);
        const bool alwaysVisible = entry && entry->alwaysVisible;
        const bool current = id == options.currentId;
        const bool favorite = menu.state().favorites.contains(id);

        auto* row = new RowButton(parent);
        row->setObjectName(QStringLiteral("drawerRow.") + id);
        row->setAccessibleName(l.label);
        row->setSelectedMark(current);
        row->setProperty("veylSelected", current);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(20, 8, 12, 8);
        line->setSpacing(16);
        line->addWidget(new ToneIcon(veylIconName(current ? l.selectedIcon : l.icon), tone, current, row));
        const VeylTextStyle base = VeylContext::textStyles(parent).bodyLarge;
        auto* title = styledLabel(l.label, base.withWeight(favorite || current ? 700 : 500), row);
        title->setObjectName(QStringLiteral("drawerRowTitle"));
        title->setWordWrap(true);
        title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(title, 1);
        if (!alwaysVisible) {
            const bool dark = VeylContext::isDarkMode(parent);
            const QColor amber = dark ? QColor::fromRgba(0xFFFFCA28) : QColor::fromRgba(0xFFB45309);
            auto* pin = new VeylIconButton(QStringLiteral("push_pin"),
                                           favorite ? texts.drawerRemoveFavorite() : texts.drawerAddFavorite(), row);
            pin->setObjectName(QStringLiteral("drawerPin.") + id);
            pin->setGlyphSize(20);
            pin->setProperty("veylFavorite", favorite);
            // The font has only the filled pin; a favourite's pin is amber,
            // the others stay in the muted colour.
            pin->setColorPicker([favorite, amber](const VeylColors& colors) {
                return favorite ? amber : withAlpha(colors.textMuted, 0.7);
            });
            QObject::connect(pin, &QAbstractButton::clicked, q, [this, id] {
                if (controller)
                    controller->toggleFavorite(id);
            });
            line->addWidget(pin);
            row->setOnLongPress([this, id] { q->openActions(id); });
        }
        QObject::connect(row, &QAbstractButton::clicked, q, [this, id] { select(id); });
        return row;
    }

    QWidget* folderSection(const QString& folderId, const QStringList& rows, bool startExpanded,
                           const QHash<QString, VeylTone>& tones, const VeylMenu& menu, QWidget* parent)
    {
        const VeylFolderSpec spec = folderSpec(folderId);
        const std::optional<QString> given = menu.nameOf(folderId);
        const QString title =
            given ? *given : (options.folderLabel ? options.folderLabel(q, folderId) : spec.id);
        const QString key = title + QLatin1Char('-') + (startExpanded ? QStringLiteral("true") : QStringLiteral("false"));
        const std::shared_ptr<VeylDrawerFoldMemory> memory = options.foldMemory;
        const bool expanded = memory->expanded(key).value_or(startExpanded);

        auto* section = new QWidget(parent);
        section->setObjectName(QStringLiteral("drawerFolder.") + folderId);
        section->setProperty("veylExpanded", expanded);
        auto* box = new QVBoxLayout(section);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);

        auto* head = new RowButton(section);
        head->setObjectName(QStringLiteral("drawerFolderHeader.") + folderId);
        head->setAccessibleName(title);
        auto* line = new QHBoxLayout(head);
        line->setContentsMargins(20, 4, 16, 4);
        line->setSpacing(16);
        auto* icon = new VeylIconView(veylIconName(spec.icon), 22, head);
        const VeylTone tone = spec.tone;
        icon->setColorPicker([tone](const VeylColors& colors) { return colors.isDark() ? tone.dark : tone.light; });
        line->addWidget(icon);
        auto* label = styledLabel(title, VeylContext::textStyles(parent).titleSmall, head);
        label->setObjectName(QStringLiteral("drawerFolderTitle"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(label, 1);
        auto* chevron = new VeylIconView(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 24,
                                         head);
        line->addWidget(chevron);
        box->addWidget(head);

        auto* body = new QWidget(section);
        auto* bodyBox = new QVBoxLayout(body);
        bodyBox->setContentsMargins(0, 0, 0, 4);
        bodyBox->setSpacing(0);
        for (const QString& id : rows)
            bodyBox->addWidget(destinationRow(id, tones.value(id, defaultTone()), menu, body));
        body->setVisible(expanded);
        box->addWidget(body);

        QObject::connect(head, &QAbstractButton::clicked, section, [memory, key, section, body, chevron] {
            const bool now = !section->property("veylExpanded").toBool();
            memory->setExpanded(key, now);
            section->setProperty("veylExpanded", now);
            body->setVisible(now);
            chevron->setIconName(now ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        });
        return section;
    }

    QWidget* hiddenRow(const QString& id, QWidget* parent)
    {
        const VeylDestinationLook l = look(id);
        auto* row = new QWidget(parent);
        row->setObjectName(QStringLiteral("drawerHiddenRow.") + id);
        row->setMinimumHeight(kRowMinHeight);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(28, 4, 16, 4);
        line->setSpacing(16);
        line->addWidget(new VeylIconView(veylIconName(l.icon), 20, row));
        auto* label = VeylStyle::label(l.label, "bodyMedium", row);
        VeylStyle::setTone(label, "muted");
        label->setWordWrap(true);
        line->addWidget(label, 1);
        auto* show = VeylStyle::textButton(veylTexts().drawerShow(), row);
        show->setObjectName(QStringLiteral("drawerShow.") + id);
        QObject::connect(show, &QPushButton::clicked, q, [this, id] {
            if (controller)
                controller->toggleHidden(id);
        });
        line->addWidget(show);
        return row;
    }

    void rebuildList()
    {
        const int scrolled = scroll->verticalScrollBar()->value();
        auto* fresh = new QWidget;
        fresh->setObjectName(QStringLiteral("drawerList"));
        auto* box = new QVBoxLayout(fresh);
        box->setContentsMargins(0, 8, 0, 16);
        box->setSpacing(0);
        if (controller)
            fillList(fresh, box);
        box->addStretch(1);
        QWidget* old = scroll->takeWidget();
        scroll->setWidget(fresh);
        retire(old);
        list = fresh;
        scroll->verticalScrollBar()->setValue(scrolled);
    }

    void fillList(QWidget* parent, QVBoxLayout* box)
    {
        const VeylLocalizations& texts = veylTexts();
        const VeylMenu menu = controller->menu();
        const QSet<QString> roles = controller->activeRoles();
        const QStringList folders = menu.visibleFolders(roles);

        QHash<QString, VeylTone> tones;
        QHash<QString, QStringList> folderEntries;
        for (const QString& folderId : folders) {
            const VeylTone tone = folderSpec(folderId).tone;
            const QStringList ids = menu.entriesIn(folderId, roles);
            folderEntries.insert(folderId, ids);
            for (const QString& id : ids) {
                if (!tones.contains(id))
                    tones.insert(id, tone);
            }
        }

        // Recents or favourites; the roles do not narrow this section.
        QStringList topIds;
        for (const QString& id : menu.topSection()) {
            if (passes(id))
                topIds.append(id);
        }
        if (!topIds.isEmpty()) {
            auto* topSection = new QWidget(parent);
            topSection->setObjectName(QStringLiteral("drawerTopSection"));
            auto* topBox = new QVBoxLayout(topSection);
            topBox->setContentsMargins(0, 0, 0, 4);
            topBox->setSpacing(0);
            auto* title =
                heading(menu.state().smartMode ? texts.drawerSmartMenu() : texts.drawerFavorites(), topSection);
            title->setObjectName(QStringLiteral("drawerTopHeading"));
            topBox->addWidget(title);
            for (const QString& id : topIds)
                topBox->addWidget(destinationRow(id, tones.value(id, defaultTone()), menu, topSection));
            box->addWidget(topSection);
        }

        const bool searching = !query.trimmed().isEmpty();
        for (const QString& folderId : folders) {
            const QStringList all = folderEntries.value(folderId);
            QStringList rows;
            for (const QString& id : all) {
                if (passes(id))
                    rows.append(id);
            }
            if (rows.isEmpty())
                continue;
            const bool startExpanded = searching || all.contains(options.currentId);
            box->addWidget(folderSection(folderId, rows, startExpanded, tones, menu, parent));
        }

        box->addSpacing(8);
        box->addWidget(VeylStyle::divider(parent));
        box->addSpacing(8);

        auto* help = actionRow(QStringLiteral("drawerHelp"), QStringLiteral("help_outline"), texts.manualContextHelp(),
                               parent);
        QObject::connect(help, &QAbstractButton::clicked, q, [this] {
            if (options.onHelp)
                options.onHelp();
        });
        box->addWidget(help);

        if (options.onToggleSideNavigation) {
            const bool shown = options.sideNavigationShown;
            auto* toggle = actionRow(QStringLiteral("menuSideNavigationToggle"),
                                     shown ? QStringLiteral("menu_open") : QStringLiteral("view_sidebar"),
                                     veylSideNavigationToggleLabel(texts, shown), parent);
            QObject::connect(toggle, &QAbstractButton::clicked, q, [this] {
                const std::function<void()> toggleSideNavigation = options.onToggleSideNavigation;
                close();
                if (toggleSideNavigation)
                    toggleSideNavigation();
            });
            box->addWidget(toggle);
        }

        if (options.onCustomizeHome) {
            auto* customize = actionRow(QStringLiteral("menuCustomizeHome"), QStringLiteral("dashboard_customize"),
                                        texts.homeLayoutCustomize(), parent);
            customize->setToolTip(texts.homeLayoutCustomizeHint());
            QObject::connect(customize, &QAbstractButton::clicked, q, [this] {
                if (options.onCustomizeHome)
                    options.onCustomizeHome();
            });
            box->addWidget(customize);
        }

        auto* folderEdit = actionRow(QStringLiteral("drawerFolderEdit"), QStringLiteral("create_new_folder"),
                                     texts.folderEdit(), parent);
        QObject::connect(folderEdit, &QAbstractButton::clicked, q, [this] {
            if (controller)
                detach(showFolderEditor(q, controller.data(), options.describe, options.folderLabel), q,
                       QStringLiteral("Ordner bearbeiten"), veylErrorReporterOf(q));
        });
        box->addWidget(folderEdit);

        QStringList hidden = menu.state().hidden;
        if (!hidden.isEmpty()) {
            std::sort(hidden.begin(), hidden.end());
            auto* toggle = actionRow(QStringLiteral("drawerShowHidden"),
                                     showHidden ? QStringLiteral("expand_less") : QStringLiteral("visibility_off"),
                                     texts.drawerShowHidden(hidden.size()), parent);
            QObject::connect(toggle, &QAbstractButton::clicked, q, [this] {
                showHidden = !showHidden;
                scheduleList();
            });
            box->addWidget(toggle);
            if (showHidden) {
                for (const QString& id : hidden)
                    box->addWidget(hiddenRow(id, parent));
            }
        }
    }

    // Rebuilds the list once control is back in the event loop, for changes
    // that come from inside the list and do not pass through the controller.
    void scheduleList()
    {
        if (rebuildPending)
            return;
        rebuildPending = true;
        QTimer::singleShot(0, q, [this] {
            rebuildPending = false;
            rebuildList();
        });
    }
};

VeylDrawer::VeylDrawer(VeylMenuController& controller, VeylDrawerOptions options, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->controller = &controller;
    d->options = std::move(options);
    if (!d->options.foldMemory)
        d->options.foldMemory = std::make_shared<VeylDrawerFoldMemory>();
    setObjectName(QStringLiteral("veylDrawer"));
    setAttribute(Qt::WA_StyledBackground, false);

    d->column = new QVBoxLayout(this);
    d->column->setContentsMargins(0, 0, 0, 0);
    d->column->setSpacing(0);

    VeylSearchFieldOptions searchOptions;
    searchOptions.hint = veylTexts().navSearchHint();
    searchOptions.debounce = std::chrono::milliseconds(180);
    auto* searchBox = new QWidget(this);
    auto* searchLine = new QVBoxLayout(searchBox);
    searchLine->setContentsMargins(16, 12, 16, 4);
    d->search = new VeylSearchField(
        [this](const QString& text) {
            d->query = text;
            d->rebuildList();
        },
        searchOptions, searchBox);
    d->search->setObjectName(QStringLiteral("drawerSearch"));
    searchLine->addWidget(d->search);
    d->column->addWidget(searchBox);

    d->scroll = new QScrollArea(this);
    d->scroll->setObjectName(QStringLiteral("drawerScroll"));
    d->scroll->setWidgetResizable(true);
    d->scroll->setFrameShape(QFrame::NoFrame);
    d->scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->column->addWidget(d->scroll, 1);

    if (d->options.docked) {
        setFixedWidth(kDockedWidth);
        setAccessibleName(veylTexts().sideNavigationDockedLabel());
    }

    d->rebuild();
    connect(&controller, &VeylMenuController::changed, this, [this] { d->rebuild(); });
    connect(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed, this, [this] {
        if (d->options.docked)
            setAccessibleName(veylTexts().sideNavigationDockedLabel());
        d->rebuild();
    });
    veylOnThemeChange(this, [this] { d->rebuild(); });
}

VeylDrawer::~VeylDrawer() = default;

void VeylDrawer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), VeylContext::theme(this)->components.drawerBackground);
}

bool VeylDrawer::isDocked() const
{
    return d->options.docked;
}

void VeylDrawer::setCurrentId(const QString& destinationId)
{
    if (d->options.currentId == destinationId)
        return;
    d->options.currentId = destinationId;
    d->rebuildList();
}

void VeylDrawer::setSideNavigationShown(bool shown)
{
    if (d->options.sideNavigationShown == shown)
        return;
    d->options.sideNavigationShown = shown;
    d->rebuildList();
}

void VeylDrawer::setDisplayName(const std::optional<QString>& name)
{
    if (d->options.displayName == name)
        return;
    d->options.displayName = name;
    d->rebuildTop();
}

void VeylDrawer::setTenantLabel(const std::optional<QString>& tenantLabel)
{
    if (d->options.tenantLabel == tenantLabel)
        return;
    d->options.tenantLabel = tenantLabel;
    d->rebuildTop();
}

QString VeylDrawer::query() const
{
    return d->query;
}

bool VeylDrawer::showsHidden() const
{
    return d->showHidden;
}

void VeylDrawer::openActions(const QString& destinationId)
{
    if (!d->controller)
        return;
    const VeylMenu menu = d->controller->menu();
    const std::optional<VeylMenuEntry> entry = menu.entryFor(destinationId);
    if (!entry || entry->alwaysVisible)
        return;
    const VeylLocalizations& texts = veylTexts();
    const VeylDestinationLook l = d->look(destinationId);
    const bool onDashboard = menu.state().dashboard.contains(destinationId);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("drawerActions"));
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 16);
    box->setSpacing(0);

    auto* head = new QWidget(content);
    auto* headLine = new QHBoxLayout(head);
    headLine->setContentsMargins(24, 8, 24, 12);
    headLine->setSpacing(16);
    auto* icon = new VeylIconView(veylIconName(l.icon), 24, head);
    icon->setColorPicker([](const VeylColors& colors) { return colors.text; });
    headLine->addWidget(icon);
    auto* title = styledLabel(l.label, VeylContext::textStyles(this).titleMedium.withWeight(700), head);
    title->setWordWrap(true);
    headLine->addWidget(title, 1);
    box->addWidget(head);
    box->addWidget(VeylStyle::divider(content));

    auto* dashboard = actionRow(QStringLiteral("drawerSheetDashboard"), QStringLiteral("dashboard"),
                                texts.drawerHome() + QStringLiteral(": ") +
                                    (onDashboard ? texts.dashboardRemove() : texts.dashboardAdd()),
                                content);
    if (auto* glyph = dashboard->findChild<VeylIconView*>()) {
        // Filled and in the primary colour while on the dashboard.
        glyph->setColorPicker([onDashboard](const VeylColors& colors) {
            return onDashboard ? colors.highlight.base : colors.textMuted;
        });
    }
    box->addWidget(dashboard);
    auto* hide = actionRow(QStringLiteral("drawerSheetHide"), QStringLiteral("visibility_off"), texts.drawerHide(),
                           content);
    box->addWidget(hide);

    auto* sheet = new VeylBottomSheet(this, content);
    sheet->setObjectName(QStringLiteral("drawerActionsSheet"));
    QPointer<VeylMenuController> controller = d->controller;
    QPointer<VeylBottomSheet> guard(sheet);
    connect(dashboard, &QAbstractButton::clicked, sheet, [controller, guard, destinationId] {
        if (controller)
            controller->toggleDashboard(destinationId);
        if (guard)
            guard->done(1);
    });
    connect(hide, &QAbstractButton::clicked, sheet, [controller, guard, destinationId] {
        if (controller)
            controller->toggleHidden(destinationId);
        if (guard)
            guard->done(1);
    });
}

} // namespace veyl::home
