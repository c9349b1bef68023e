/*
 * RTLD_NOLOAD finds only a library already resident, so asking loads nothing.
 */
#include "WidgetLibrary.h"

#include <dlfcn.h>

bool WidgetLibraryLoaded()
{
    return ::dlopen("libQt6Widgets.so.6", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}
