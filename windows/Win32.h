#pragma once
// <windows.h> for this program's files. winnt.h defines ReadTimeStampCounter as a macro, which
// would rename the processor probe's member of that name in any file that sees both; the macro
// goes, so every file sees the same class.
#include <windows.h>

#ifdef ReadTimeStampCounter
#undef ReadTimeStampCounter
#endif
