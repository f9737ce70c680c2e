"""What the walks that drive the real program from outside share: their failure, waiting for
something against a deadline, and the run that reports PASS or the failure and always ends the
program it started."""

import sys
import time


class Failure(Exception):
    pass


def poll(what, attempt, deadline, transient=()):
    """Calls attempt() until it returns something other than None or False; an exception of a
    `transient` kind (a window or an object that went while it was looked at) counts as not yet."""
    end = time.monotonic() + deadline
    last_error = None
    while True:
        try:
            result = attempt()
            if result is not None and result is not False:
                return result
        except transient as error:
            last_error = error
        if time.monotonic() > end:
            detail = f" (last error: {getattr(last_error, 'message', last_error)})" if last_error else ""
            raise Failure(f"timed out waiting for {what}{detail}")
        time.sleep(0.05)


def run(walk, program):
    """Runs walk(); the exit status is 0 only if all of it held. The program is ended anyway."""
    try:
        walk()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        program.kill()
    print("PASS")
    return 0
