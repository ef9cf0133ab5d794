// The command word a menu item, tool or accelerator id stands for.
#pragma once

// Untranslated; null when the id is no command word.
const char* MenuCommandWord(int id);
