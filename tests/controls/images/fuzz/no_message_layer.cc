// The readers run under the fuzzer without the kit's message layer (no
// widgets): a depth the bitmap file image cannot make ends the call as the
// kit's refusal does, with no box to show.
#include "controls/edits/CtlUtils.h"
#include "controls/edits/EAbort.h"

void NotImplemented()
{
    throw EAbort();
}
