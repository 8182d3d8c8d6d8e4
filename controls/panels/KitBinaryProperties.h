#pragma once
// The binary properties an object keeps in stored form data beside its
// published values (an icon list's "Icons", a sound's "Data"): the object
// defines each by name with its reader, its writer and whether it has
// anything to write. Writing keeps, in the order defined, those that have;
// reading hands each defined property that the stored data holds to its
// reader, and passes over the ones it does not define.
//
//   TKitBinaryProperties out(TKitBinaryProperties::Writing);
//   icons.DefineProperties(out, nullptr);   // out.StoredProperties(): {"Icons", bytes}
//   TKitBinaryProperties in(TKitBinaryProperties::Reading, out.StoredProperties());
//   copy.DefineProperties(in, nullptr);     // copy holds the icons

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TKitBinaryProperties
{
public:
    using Bytes = std::vector<std::uint8_t>;
    using Stored = std::vector<std::pair<std::string, Bytes>>;
    enum Mode { Writing, Reading };

    explicit TKitBinaryProperties(Mode mode, Stored stored = {}) : m_mode(mode), m_stored(std::move(stored)) {}

    void DefineBinaryProperty(const std::string &name, const std::function<void(const Bytes &)> &read,
                              const std::function<Bytes()> &write, bool hasData);
    // What was written, or the data being read.
    const Stored &StoredProperties() const { return m_stored; }

private:
    Mode m_mode;
    Stored m_stored;
};
