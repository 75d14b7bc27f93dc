/*
 * Holds the main window's menu table as one constant array, handed out as a span in the order
 * buildMenus reads it.
 */
#include "app/menu_table.h"

namespace fotivo {

namespace {

// Fields run parent, caption, control and help topic, then the kind, availability at start and
// shortcut, which default to Item, true and none. Each menu's own entry comes before its items,
// since an item finds its menu among the menus already built. "Quit" has an empty parent, so it
// sits directly on the menu bar. "Impcam", "editpix" and "twainmenu" start unavailable, and a
// disabled menu leaves all of its items unreachable. Help topic numbers can repeat across entries
// (30 and 35 each appear twice).
constexpr MenuEntry entries[] = {
    {"", "Exit", "Quit", 0},
    {"", "Remote Libraries", "attachmnu", 0, MenuEntry::Menu},
    {"attachmnu", "Create remote Library", "createrlib", 5},
    {"attachmnu", "Attach remote Library", "attachlib", 10},
    {"", "Albums", "catmenu", 0, MenuEntry::Menu},
    {"catmenu", "Add Album", "Addcat", 15},
    {"catmenu", "Edit Album comments", "EditCat", 20},
    {"catmenu", "Delete Album", "delcat", 25},
    {"", "Thumbnails", "thumbmenu", 35, MenuEntry::Menu},
    {"thumbmenu", "Show Thumbnails", "viewthumb", 40, MenuEntry::Checkable},
    {"thumbmenu", "Thumbnail Grid", "thumbnailGrid", 0, MenuEntry::Checkable, true, "Ctrl+G"},
    {"thumbmenu", "All Pictures", "allPictures", 0, MenuEntry::Checkable, true, "Ctrl+Shift+G"},
    {"", "Import Pictures", "importmenu", 30, MenuEntry::Menu},
    {"importmenu", "From Camera", "Impcam", 0, MenuEntry::Item, false},
    {"importmenu", "From Disk", "importpix", 30},
    {"importmenu", "Twain", "twainmenu", 0, MenuEntry::Menu, false},
    {"twainmenu", "Select source", "seltwain", 0},
    {"twainmenu", "Aquire ", "Aquire", 0},
    {"", "Photo detail", "Photodetail", 0, MenuEntry::Menu},
    {"Photodetail", "Edit comments", "ephotocmt", 0},
    {"Photodetail", "Edit picture", "editpix", 0, MenuEntry::Item, false},
    {"Photodetail", "View picture Info", "displaypix", 0},
    {"Photodetail", "Copy picture to clipboard", "cpytoclip", 0},
    {"Photodetail", "View or Print picture", "viewprintpix", 0},
    {"Photodetail", "Full Screen", "fullscreen", 0, MenuEntry::Item, true, "F11"},
    {"Photodetail", "Delete picture", "delpix", 0},
    {"Photodetail", "Export picture", "exportpix", 0},
    {"Photodetail", "Copy picture to another album", "cpixtoalbum", 0},
    {"", "Set Preferences", "setpref", 0, MenuEntry::Menu},
    {"setpref", "Define Image Editor", "setpicedit", 35},
    {"setpref", "Define Camera", "defcam", 0},
    {"", "Help", "helpmenu", 0, MenuEntry::Menu},
    {"helpmenu", "About", "About", 0},
    {"helpmenu", "Help Content", "helpcontent", 0},
};

}  // namespace

// The span covers the whole array, all 34 entries.
std::span<const MenuEntry> menuTable() { return entries; }

}  // namespace fotivo
