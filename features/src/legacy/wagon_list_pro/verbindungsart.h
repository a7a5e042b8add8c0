#pragma once

namespace veyl::legacy::wagon_list_pro {

// How the device is connected to the network right now.
enum class Verbindungsart { wlan, ethernet, mobil, andere, keine };

// The platform's connectivity state, behind a small seam so that the wagon
// stock's synchronisation can be tested with any connection.
class VeylVerbindung {
public:
    virtual ~VeylVerbindung() = default;
    // StateError when the platform cannot tell.
    virtual Verbindungsart art() const = 0;
};

// The connectivity state that Qt's network information reports; without a
// backend on this system the kind of connection is unknown (StateError).
class SystemVerbindung final : public VeylVerbindung {
public:
    Verbindungsart art() const override;
};

} // namespace veyl::legacy::wagon_list_pro
