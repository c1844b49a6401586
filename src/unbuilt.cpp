// Neutral definitions of what is declared and not built yet. Each goes when its subject is written.
