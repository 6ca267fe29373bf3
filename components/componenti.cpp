// Component thermal engine.
