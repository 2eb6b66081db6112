/* Placeholder for the list administration plug-in: the real client script is installed with the form runtime. */
