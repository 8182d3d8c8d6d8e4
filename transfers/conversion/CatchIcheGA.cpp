#include "transfers/conversion/CatchIcheGA.h"

#include "core/Session.h"
#include "core/screens/ScreenRegistry.h"

#include <QLineEdit>

namespace {

constexpr int AutoRuler = 140;

} // namespace

TFrmCatchGA::TFrmCatchGA(const ScreenContext &context, QWidget *owner)
    : TLayoutEditor(context, owner, AutoLayoutTable(), AutoRuler)
{
    setObjectName(QStringLiteral("FrmCatchGA"));
    setWindowTitle(QStringLiteral("일반 이체 자료변환"));
    setAttribute(Qt::WA_DeleteOnClose);
    FormCreate();
}

void TFrmCatchGA::afterSave()
{
    putFirstStoredLayoutInForce();
}

void TFrmCatchGA::afterCancel()
{
    edTitle->clear();
}

void registerCatchIcheGAScreen()
{
    ScreenRegistry::instance().add(QStringLiteral("FrmCatchGA"), [](QWidget *owner, const ScreenContext &context) -> QWidget * { return new TFrmCatchGA(context, owner); });
}
