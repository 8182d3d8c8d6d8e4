#include "core/screens/NameField.h"

#include "core/EntryFieldRules.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// The line edit undoes a user's edit whose text this calls invalid.
class NameValidator : public QValidator
{
public:
    NameValidator(int bytes, std::function<bool()> koreanOnly, QObject *parent)
        : QValidator(parent), m_bytes(bytes), m_koreanOnly(std::move(koreanOnly))
    {
    }

    State validate(QString &input, int &) const override
    {
        const bool koreanOnly = m_koreanOnly && m_koreanOnly();
        return CheckCounterpartyName(input, m_bytes, koreanOnly) == NameFault::None ? Acceptable : Invalid;
    }

private:
    int m_bytes;
    std::function<bool()> m_koreanOnly;
};

} // namespace

void LimitNameField(QLineEdit *field, int bytes, std::function<bool()> koreanOnly)
{
    field->setValidator(new NameValidator(bytes, std::move(koreanOnly), field));
}
