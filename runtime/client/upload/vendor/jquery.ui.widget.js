/* Placeholder for the widget factory: the real client script is installed with the form runtime. */
