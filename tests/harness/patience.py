"""How long a check waits for what it expects to come: a window to show, the focus to land, the
zoom to follow, a line to be said. Every wait ends as soon as the thing comes, so a passing
check never waits this out; it is long because a loaded machine (CI's three releases side by
side, a sanitizer build) answers many times slower than an idle one, and a check must fail for
what the program does, never for the machine's load. The checks' time-outs in CTest, which
catch a hang, are longer still."""

PATIENCE = 60.0  # seconds
