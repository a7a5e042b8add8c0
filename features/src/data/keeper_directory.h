#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace veyl::data_files {

// One wagon keeper of the shipped directory.
struct Keeper {
    QString name;     // as written in the file, trimmed, never empty
    QString ricsCode; // trimmed, may be empty
    bool operator==(const Keeper&) const = default;
};

// The wagon keepers with their RICS codes from "halter_signaturen.json", read
// once at start-up and looked up for every keeper cell of the wagon-list
// table: a hash map by the normalised name (trimmed, lower case, blanks
// collapsed).
class KeeperDirectory {
public:
    static constexpr const char* kFileName = "halter_signaturen.json";

    // Reads the shipped file (or the file of that name in the given folder).
    // Failures (missing file, not a JSON list) reach the caller.
    static KeeperDirectory load(const QString& folder = {});
    // A JSON array of {"Namen", "RICS Code"}; entries that are no object or
    // have a blank name are skipped, a later equal name replaces an earlier
    // one. Anything but an array: VeylJsonError.
    static KeeperDirectory parse(const QByteArray& json);

    std::optional<Keeper> lookup(const std::optional<QString>& name) const;
    qsizetype size() const { return m_keepers.size(); }

    static QString normalise(const QString& name);

private:
    QHash<QString, Keeper> m_keepers;
};

} // namespace veyl::data_files
