/*
 * Turns the menu tables into Qt menus: BuildMenu makes a captioned, named menu, and FillMenu walks
 * its items in order, adding separators, recursing into submenus and adding commands from the
 * ActionSet.
 */
#include "core/ui/MenuBuilder.h"

#include <QMenu>

#include "core/ui/ActionSet.h"

namespace velora::core::ui {

void FillMenu(QMenu* menu, std::span<const MenuItem> items, ActionSet& actions) {
    for (const MenuItem& item : items) {
        switch (item.Kind) {
            case ItemKind::Separator:
                menu->addSeparator();
                break;
            case ItemKind::Submenu: {
                QMenu* sub = menu->addMenu(QString::fromUtf16(item.Caption));
                FillMenu(sub, item.Items, actions);
                break;
            }
            case ItemKind::Action:
                // An item with a caption of its own gets a proxy owned by the menu, since the
                // shared action carries one text for every place it appears; otherwise the shared
                // action itself goes in.
                if (item.Caption) {
                    menu->addAction(
                        actions.MakeProxy(item.Action, QString::fromUtf16(item.Caption), menu));
                } else {
                    menu->addAction(actions.Get(item.Action));
                }
                break;
        }
    }
}

QMenu* BuildMenu(const MenuDef& def, ActionSet& actions, QWidget* parent) {
    auto* menu = new QMenu(QString::fromUtf16(def.Caption), parent);
    menu->setObjectName(QString::fromLatin1(def.Name));
    FillMenu(menu, def.Items, actions);
    return menu;
}

}  // namespace velora::core::ui
