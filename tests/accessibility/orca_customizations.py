# Orca's customizations for orca_walk, loaded once Orca has opened its debug log and before it
# starts speech:
#  - no speech server factory: Orca writes every utterance into its debug log all the same, and
#    none of its calls can wait on a speech server, whatever speech software the machine has
#    (its speech-dispatcher client waits up to a whole timeout for a reply, handling no key
#    meanwhile, and the server it starts outlives it);
#  - the debug log is written line by line, so that the walk reads each utterance as it is
#    spoken, not when a buffer fills.
from orca import debug, settings

settings.speechServerFactory = ""
settings.speechFactoryModules = []

if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
