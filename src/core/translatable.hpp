// Marks an English text of the core that the editor shows in the user's language. The core links
// no Qt: the macro gives the text unchanged, and the translation tools read it as
// QT_TRANSLATE_NOOP (scripts/update-translations passes the alias), so the text lands in the
// translation files under `context`. The editor translates it with QCoreApplication::translate.
#pragma once

#define KIV_TRANSLATE_NOOP(context, text) text
