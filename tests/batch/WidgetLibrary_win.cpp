/*
 * GetModuleHandleW finds only modules already loaded, so asking loads nothing.
 */
#include "WidgetLibrary.h"

#include <windows.h>

bool WidgetLibraryLoaded()
{
    return ::GetModuleHandleW(L"Qt6Widgets.dll") != nullptr;
}
