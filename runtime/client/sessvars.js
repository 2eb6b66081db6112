/* Placeholder for the session variable store: the real client script is installed with the form runtime. */
