#pragma once

#include "home/catalog/veyl_catalog_types.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace veyl {

class VeylSession;
namespace prefs {
class Preferences;
}

// The sizes a home card can take on the home board, in this order; the
// stored word is the name.
enum class VeylHomeCardSize { small, large };

QString storedWord(VeylHomeCardSize size);

// A card that the application offers for the home board, defined by the
// feature that owns it.
struct VeylHomeCard {
    QString id;
    // The card in its large form and as a small tile.
    VeylWidgetBuilder cardBuilder;
    VeylWidgetBuilder tileBuilder;
    // The user must hold one of these role codes; empty means everybody.
    QSet<QString> roles;
    VeylTextFn label;
    // One explanatory text; may be empty.
    VeylTextFn description;
    VeylGlyph icon;
    VeylHomeCardSize defaultSize = VeylHomeCardSize::large;
    // The sizes the card offers, in size order.
    QList<VeylHomeCardSize> sizes;
    // Presentation hints for the home board: whether the large card spans the
    // board's whole width, and whether the user may hide and move it. Nothing
    // in the layout rules reads them.
    bool fullWidth = false;
    bool hideable = true;
    bool movable = true;
};

// One card's place on the home board.
struct VeylHomeLayoutEntry {
    QString id;
    bool visible = true;
    VeylHomeCardSize size = VeylHomeCardSize::large;

    VeylHomeLayoutEntry copyWith(std::optional<VeylHomeCardSize> size = std::nullopt,
                                 std::optional<bool> visible = std::nullopt) const;
    // "calendar:an:large", for logs.
    QString toString() const;

    bool operator==(const VeylHomeLayoutEntry&) const = default;
};

// The ordered cards of the home board as stored on the device.
struct VeylHomeLayout {
    QList<VeylHomeLayoutEntry> entries;

    // Every card visible at its default size, in card order.
    static QList<VeylHomeLayoutEntry> defaultsFor(const QList<VeylHomeCard>& cards);
    // The stored text read leniently; none for no text, unreadable JSON,
    // another version or a missing card list. Unreadable elements are skipped.
    static std::optional<VeylHomeLayout> tryDecode(const std::optional<QString>& text);

    // The stored entries of these cards, each once, after the default entries
    // of cards the stored layout did not know yet.
    QList<VeylHomeLayoutEntry> resolve(const QList<VeylHomeCard>& cards) const;
    // {"v":1,"cards":[{"id":…,"on":…,"size":…},…]}
    QString encode() const;
};

// The user's home board on this device: loads, changes, stores and resets
// the layout. Failures of the preferences are logged and never shown; the
// layout in memory stays as changed.
class VeylHomeLayoutController : public QObject {
    Q_OBJECT
public:
    VeylHomeLayoutController(QList<VeylHomeCard> cards, QString storageKey, prefs::Preferences& preferences,
                             QObject* parent = nullptr);

    // "veylHomeLayout.<tenant>.<user>", or "veylHomeLayout" without a session.
    static QString storageKeyFor(const std::optional<VeylSession>& session);

    const QList<VeylHomeCard>& cards() const { return m_cards; }
    const QString& storageKey() const { return m_storageKey; }
    const QList<VeylHomeLayoutEntry>& entries() const { return m_entries; }
    bool isDisposed() const { return m_disposed; }

    void load();
    // The entries whose card exists and is offered to these role codes.
    QList<VeylHomeLayoutEntry> offered(const QSet<QString>& roles) const;
    // The offered entries that are visible.
    QList<VeylHomeLayoutEntry> shown(const QSet<QString>& roles) const;
    const VeylHomeCard* cardFor(const QString& cardId) const;

    // Moves within the offered list of these roles; cards not offered to
    // them keep their places.
    void move(int from, int to, const QSet<QString>& roles);
    void setSize(const QString& cardId, VeylHomeCardSize size);
    void setVisible(const QString& cardId, bool visible);
    // Back to the defaults; the stored value is removed.
    void reset();

    void dispose();

Q_SIGNALS:
    void changed();

private:
    void notify();
    void change(const QString& cardId, const VeylHomeLayoutEntry& changedEntry);
    void save();

    QList<VeylHomeCard> m_cards;
    QString m_storageKey;
    prefs::Preferences& m_preferences;
    QList<VeylHomeLayoutEntry> m_entries;
    bool m_disposed = false;
};

} // namespace veyl
