# SPDX-License-Identifier: MIT
"""The harness of the checks that play the game on a desktop, as a player does.

- stages: the pieces a session is made of (its folders, a system bus, a session bus with the
  AT-SPI bus on it, an X display, GNOME Shell), each a context manager that ends what it started.
- runners: the desktops, each a runner that nests those stages into its session and owns its
  keys, its windows and their focus; RUNNERS holds them by the word a check is registered with.
- game: the game started in one place, its standard error kept and its end read.
- patience: how long a check waits, and the one way it waits.
- namespaces: a check run again in process ids and mounts of its own.
- gnome_shell, mutterinput, xkeys, keychords, atspi_tree, orca_log: what the runners and the
  checks ask the shell, the X display, the accessibility bus and Orca.

tests/run-check runs a check of tests/checks in the session of a runner.
"""
