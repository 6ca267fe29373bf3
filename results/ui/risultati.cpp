// Results on screen.
