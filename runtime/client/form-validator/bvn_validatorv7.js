/* Placeholder for the form validator: the real client script is installed with the form runtime. */
