"""The resource compiler. docs/resources.md describes its sources."""
