// Must not compile with the Android host's include paths: it knows no desktop shell.
#include "desktop/RecordingHost.h"
