"""One pytest run drives everything: GoogleTests under Wine, Python tests and benchmarks."""

pytest_plugins = ["support.fixtures", "support.googletest", "support.figures"]
