// Engine code that reaches for our extra components: must not compile.
#include "assist/hint.h"
