#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace veyl::prefs {

// The device's key-value preferences: settings, remembered inputs, drafts and
// outboxes that belong to this device rather than to the account. A read of a
// key stored with another kind gives none.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual std::optional<QString> getText(const QString& key) const = 0;
    virtual std::optional<bool> getBool(const QString& key) const = 0;
    virtual std::optional<qint64> getInt(const QString& key) const = 0;
    virtual std::optional<double> getDouble(const QString& key) const = 0;
    virtual std::optional<QStringList> getTextList(const QString& key) const = 0;

    virtual void setText(const QString& key, const QString& value) = 0;
    virtual void setBool(const QString& key, bool value) = 0;
    virtual void setInt(const QString& key, qint64 value) = 0;
    virtual void setDouble(const QString& key, double value) = 0;
    virtual void setTextList(const QString& key, const QStringList& value) = 0;

    virtual bool contains(const QString& key) const = 0;
    virtual void remove(const QString& key) = 0;
    virtual QStringList keys() const = 0;
};

using PrefValue = std::variant<QString, bool, qint64, double, QStringList>;

// Preferences held in memory only; for tests and as a fallback.
class MemoryPreferences : public Preferences {
public:
    std::optional<QString> getText(const QString& key) const override;
    std::optional<bool> getBool(const QString& key) const override;
    std::optional<qint64> getInt(const QString& key) const override;
    std::optional<double> getDouble(const QString& key) const override;
    std::optional<QStringList> getTextList(const QString& key) const override;
    void setText(const QString& key, const QString& value) override { m_values[key] = value; }
    void setBool(const QString& key, bool value) override { m_values[key] = value; }
    void setInt(const QString& key, qint64 value) override { m_values[key] = value; }
    void setDouble(const QString& key, double value) override { m_values[key] = value; }
    void setTextList(const QString& key, const QStringList& value) override { m_values[key] = value; }
    bool contains(const QString& key) const override { return m_values.count(key) > 0; }
    void remove(const QString& key) override { m_values.erase(key); }
    QStringList keys() const override;

private:
    std::map<QString, PrefValue> m_values;
};

// Preferences in a small SQLite file of their own under the data folder.
// Every write is committed at once.
class SqlitePreferences : public Preferences {
public:
    // Refuses a damaged or foreign file with a StateError naming the file.
    static std::unique_ptr<SqlitePreferences> open(const QString& filePath);
    ~SqlitePreferences() override;

    std::optional<QString> getText(const QString& key) const override;
    std::optional<bool> getBool(const QString& key) const override;
    std::optional<qint64> getInt(const QString& key) const override;
    std::optional<double> getDouble(const QString& key) const override;
    std::optional<QStringList> getTextList(const QString& key) const override;
    void setText(const QString& key, const QString& value) override;
    void setBool(const QString& key, bool value) override;
    void setInt(const QString& key, qint64 value) override;
    void setDouble(const QString& key, double value) override;
    void setTextList(const QString& key, const QStringList& value) override;
    bool contains(const QString& key) const override;
    void remove(const QString& key) override;
    QStringList keys() const override;

private:
    struct Private;
    explicit SqlitePreferences(std::unique_ptr<Private> d);
    std::optional<PrefValue> read(const QString& key) const;
    void write(const QString& key, const PrefValue& value);
    std::unique_ptr<Private> d;
};

} // namespace veyl::prefs
