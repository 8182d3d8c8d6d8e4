#include "liquor/screens/LiquorFields.h"

#include "core/EntryFieldRules.h"
#include "core/screens/FormParts.h"
#include "core/screens/NameField.h"
#include "core/screens/KitLook.h"
#include "core/screens/ScreenParts.h"
#include "controls/edits/CurrEdit.h"
#include "controls/panels/KitComboBox.h"
#include "controls/panels/KitControl.h"
#include "liquor/LiquorRules.h"
#include "platform/Prompt.h"

#include <QLabel>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace {

// Looks at a field's input-method commits before the field takes them.
class LongCommitFilter : public QObject
{
public:
    explicit LongCommitFilter(TCurrencyEdit *field) : QObject(field), m_field(field) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field || event->type() != QEvent::InputMethod)
            return false;
        auto *commit = static_cast<QInputMethodEvent *>(event);
        if (commit->commitString().isEmpty() || !LiquorAmountTextTooLong(textAfter(*commit)))
            return false;
        // The composition ends without its text, and the whole commit is refused.
        QInputMethodEvent ended;
        m_field->removeEventFilter(this);
        QCoreApplication::sendEvent(m_field, &ended);
        m_field->installEventFilter(this);
        qvx::Prompt::instance().message(LiquorAmountTooLongMessage);
        return true;
    }

private:
    // The field's text with the commit in place of the selection (or at the caret).
    QString textAfter(const QInputMethodEvent &commit) const
    {
        QString text = m_field->text();
        int from = m_field->cursorPosition();
        int length = 0;
        if (m_field->hasSelectedText()) {
            from = m_field->selectionStart();
            length = int(m_field->selectedText().size());
        }
        from = qBound(0, from + commit.replacementStart(), int(text.size()));
        length = qMax(length, commit.replacementLength());
        return text.replace(from, length, commit.commitString());
    }

    TCurrencyEdit *m_field;
};

TCurrencyEdit *numberField(QWidget *parent, const char *name, int x, int y, int w, bool money)
{
    return money ? MakeAmountEdit(parent, name, x, y, w) : MakeCurrencyEdit(parent, name, x, y, w);
}

} // namespace

TKitSimplePanel *EntryPanel(QWidget *form, const char *name, const QString &text, int height)
{
    TKitSimplePanel *panel = MakeBand(form, name, text, height);
    if (QLabel *title = BandCaption(panel))
        title->setGeometry(8, 2, 600, 22);
    return panel;
}

TCurrencyEdit *LabeledAmount(QWidget *parent, const char *name, const QString &text, int x, int y, int fieldWidth)
{
    MakeLabel(parent, text, x, y, 76);
    TCurrencyEdit *e = numberField(parent, name, x + 80, y, fieldWidth, true);
    MakeLabel(parent, QStringLiteral("원"), x + 84 + fieldWidth, y, 16);
    return e;
}

TCurrencyEdit *LabeledCount(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    MakeLabel(parent, text, x, y, 76);
    return numberField(parent, name, x + 80, y, 90, false);
}

void ShowOnlyPanel(TKitSimplePanel *panel)
{
    for (QLabel *l : panel->findChildren<QLabel *>()) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Disabled, QPalette::WindowText, pal.color(QPalette::Active, QPalette::WindowText));
        l->setPalette(pal);
    }
    panel->SetEnabled(false);
}

bool SelectItemByCode(TKitComboBox *combo, const QString &bankId)
{
    for (int i = 0; i < combo->Items().Count(); ++i) {
        if (combo->Items()[i].mid(1, 2) == bankId) {
            combo->SetItemIndex(i);
            return true;
        }
    }
    return false;
}

void SetNameFieldTaken(QLineEdit *field, bool taken)
{
    field->setEnabled(!taken);
    field->setStyleSheet(taken ? QStringLiteral("background-color: palette(button);") : QString());
}

void LimitLiquorNameField(QLineEdit *field, std::function<QString()> moBankId)
{
    // Only the name's whole rule: a longer name the search fills in from the
    // payee master stays whole for adding to refuse, never cut unseen.
    LimitNameField(field, LiquorNameBytes,
                   [moBankId = std::move(moBankId)] { return NameTakesKoreanOnly(moBankId()); });
}

void RefuseLongAmountCommits(TCurrencyEdit *field)
{
    field->installEventFilter(new LongCommitFilter(field));
}
