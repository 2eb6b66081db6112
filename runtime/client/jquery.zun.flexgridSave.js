/* Placeholder for the grid saver: the real client script is installed with the form runtime. */
