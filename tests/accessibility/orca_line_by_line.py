# Orca's customizations for orca_walk: its debug log, where it writes every utterance, is written
# line by line. Orca opens the log before it loads this file.
from orca import debug

if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
