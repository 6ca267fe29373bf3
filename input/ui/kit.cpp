// Input page kit.
