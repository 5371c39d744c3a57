"""Imports every module that registers pictures."""

from . import creature_files  # noqa: F401
from . import title  # noqa: F401
from . import ui_start  # noqa: F401
from . import backgrounds  # noqa: F401
from . import foods  # noqa: F401
from . import ui_main  # noqa: F401
from . import ui_dialogs  # noqa: F401
from . import ui_menus  # noqa: F401
from . import pictures  # noqa: F401
