"""One pytest run drives everything: GoogleTests under Wine, Python tests and benchmarks."""

pytest_plugins = ["support.figures", "support.fixtures", "support.googletest"]
