"""Makes the stock templates from their text sources. docs/templates.md describes them."""
