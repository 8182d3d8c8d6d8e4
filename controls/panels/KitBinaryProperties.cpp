#include "controls/panels/KitBinaryProperties.h"

void TKitBinaryProperties::DefineBinaryProperty(const std::string &name,
                                                const std::function<void(const Bytes &)> &read,
                                                const std::function<Bytes()> &write, bool hasData)
{
    if (m_mode == Writing) {
        if (hasData)
            m_stored.emplace_back(name, write());
        return;
    }
    for (const auto &[storedName, bytes] : m_stored)
        if (storedName == name) {
            read(bytes);
            return;
        }
}
