#include "controls/panels/KitActionLink.h"

#include <QAction>
#include <QPainter>

TKitActionLink::TKitActionLink(QObject *owner, Client client) : QObject(owner), FClient(std::move(client)) {}

void TKitActionLink::SetAction(QAction *action)
{
    if (FAction == action)
        return;
    disconnect(FChanged);
    disconnect(FToggled);
    FAction = action;
    if (!action)
        return;
    FChanged = connect(action, &QAction::changed, this, &TKitActionLink::Update);
    FToggled = connect(action, &QAction::toggled, this, &TKitActionLink::Update);
    Update();
}

bool TKitActionLink::Execute()
{
    if (!FAction || !FAction->isEnabled())
        return false;
    FAction->trigger();
    return true;
}

QImage TKitActionLink::ActionGlyph(const QAction &action)
{
    const QIcon icon = action.icon();
    if (icon.isNull())
        return QImage();
    const QList<QSize> sizes = icon.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.first();
    QImage glyph(size, QImage::Format_RGB32);
    glyph.fill(GlyphBackground);
    QPainter p(&glyph);
    p.drawPixmap(0, 0, icon.pixmap(size));
    return glyph;
}

void TKitActionLink::Update()
{
    if (!FAction)
        return;
    const QAction &a = *FAction;
    if (FClient.Caption)
        FClient.Caption(a.text());
    if (FClient.Enabled)
        FClient.Enabled(a.isEnabled());
    if (FClient.Visible)
        FClient.Visible(a.isVisible());
    if (FClient.Hint)
        FClient.Hint(a.toolTip());
    if (FClient.Checked && a.isCheckable())
        FClient.Checked(a.isChecked());
    if (FClient.Glyph)
        FClient.Glyph(a);
}
