"""The running program as the accessibility bus shows it, for the desktop checks."""
import time

import pyatspi


def find_app(timeout):
    """The program's application node, once it has come onto the bus; None after timeout s."""
    end = time.time() + timeout
    while time.time() < end:
        for a in pyatspi.Registry.getDesktop(0):
            if a and a.name == "quovena":
                return a
        time.sleep(0.2)
    return None
